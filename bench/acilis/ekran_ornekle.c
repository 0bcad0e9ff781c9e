/* What the cold-start benchmark sees: a rectangle of the X screen (where the page of the measured window will be)
 * read again and again through shared-memory images, from a "basla" line on standard input until it has settled.
 * A pixel counts as content when it is none of the blank colours: the root's black, a web view's unpainted white
 * and the colours given on the command line (the page's background). It prints, in milliseconds from "basla":
 *   pencere <ms>   the first frame with anything other than black in the rectangle (the window was mapped)
 *   ilk <ms>       the first frame with at least <ilk> content pixels (the first painted content)
 *   tam <ms>       the frame from which the rectangle no longer changed by more than <fark> pixels for <sakin> ms
 *                  (what the user ends up with, lazily loaded parts and all)
 *   ornek <n> <ms> frames read and the mean time to read one
 * and "bitti" last. Only rows that changed since the last frame are looked at, and it pauses a millisecond between
 * reads, so that on a small machine it leaves the measured program most of a core. With TALBR_ORNEK_DOKUM=<folder>,
 * each frame that changed by more than <fark> pixels is written there as <ms>.ppm, to look at.
 * Usage: talbr_ekran_ornekle <x> <y> <w> <h> <ilk> <fark> <sakin ms> <sinir ms> [#rrggbb ...] */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>
#include <unistd.h>

static double simdi(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

#define EN_COK_RENK 16
static uint32_t bos_renk[EN_COK_RENK];
static int bos_sayi;

static int bos_mu(uint32_t p) {
  p &= 0xffffff;
  for (int i = 0; i < bos_sayi; i++) {
    uint32_t b = bos_renk[i];
    int dr = (int)((p >> 16) & 255) - (int)((b >> 16) & 255);
    int dg = (int)((p >> 8) & 255) - (int)((b >> 8) & 255);
    int db = (int)(p & 255) - (int)(b & 255);
    if (dr >= -2 && dr <= 2 && dg >= -2 && dg <= 2 && db >= -2 && db <= 2) return 1;
  }
  return 0;
}

static void dok(const char *klasor, double ms, const uint32_t *p, int gen, int yuk, int satir) {
  char ad[4096];
  snprintf(ad, sizeof ad, "%s/%07.1f.ppm", klasor, ms);
  FILE *f = fopen(ad, "wb");
  if (!f) return;
  fprintf(f, "P6\n%d %d\n255\n", gen, yuk);
  for (int y = 0; y < yuk; y++)
    for (int x = 0; x < gen; x++) {
      uint32_t v = p[(size_t)y * satir + x];
      unsigned char rgb[3] = {(v >> 16) & 255, (v >> 8) & 255, v & 255};
      fwrite(rgb, 1, 3, f);
    }
  fclose(f);
}

int main(int argc, char **argv) {
  if (argc < 9) {
    fprintf(stderr, "usage: %s <x> <y> <w> <h> <ilk> <fark> <sakin ms> <sinir ms> [#rrggbb ...]\n", argv[0]);
    return 2;
  }
  int ax = atoi(argv[1]), ay = atoi(argv[2]), gen = atoi(argv[3]), yuk = atoi(argv[4]);
  long ilk_esik = atol(argv[5]);
  long fark_esik = atol(argv[6]);
  double sakin = atof(argv[7]);
  double sinir = atof(argv[8]);
  bos_renk[bos_sayi++] = 0x000000;
  bos_renk[bos_sayi++] = 0xffffff;
  for (int i = 9; i < argc && bos_sayi < EN_COK_RENK; i++) {
    const char *r = argv[i][0] == '#' ? argv[i] + 1 : argv[i];
    bos_renk[bos_sayi++] = (uint32_t)strtoul(r, NULL, 16);
  }
  const char *dokum = getenv("TALBR_ORNEK_DOKUM");
  if (dokum && !*dokum) dokum = NULL;

  /* A loaded server may refuse a connection for a moment. */
  Display *d = NULL;
  for (int i = 0; i < 20 && !(d = XOpenDisplay(NULL)); i++) {
    const struct timespec bekle = {0, 100000000};
    nanosleep(&bekle, NULL);
  }
  if (!d) {
    fprintf(stderr, "no display\n");
    return 1;
  }
  if (!XShmQueryExtension(d)) {
    fprintf(stderr, "the X server has no shared-memory images\n");
    return 1;
  }
  int ekran = DefaultScreen(d);
  Window kok = RootWindow(d, ekran);
  int eg = DisplayWidth(d, ekran), ey = DisplayHeight(d, ekran);
  if (ax < 0 || ay < 0 || gen <= 0 || yuk <= 0 || ax + gen > eg || ay + yuk > ey) {
    fprintf(stderr, "the rectangle %d,%d %dx%d is not inside the %dx%d screen\n", ax, ay, gen, yuk, eg, ey);
    return 2;
  }
  XShmSegmentInfo shm;
  XImage *img = XShmCreateImage(d, DefaultVisual(d, ekran), DefaultDepth(d, ekran), ZPixmap, NULL, &shm, gen, yuk);
  if (!img || img->bits_per_pixel != 32) {
    fprintf(stderr, "a 24-bit screen is needed\n");
    return 1;
  }
  shm.shmid = shmget(IPC_PRIVATE, (size_t)img->bytes_per_line * yuk, IPC_CREAT | 0600);
  shm.shmaddr = img->data = shmat(shm.shmid, NULL, 0);
  shm.readOnly = False;
  XShmAttach(d, &shm);
  XSync(d, False);
  shmctl(shm.shmid, IPC_RMID, NULL); /* freed once both sides detach */
  int satir = img->bytes_per_line / 4;
  size_t boy = (size_t)satir * yuk;
  uint32_t *onceki = calloc(boy, 4);
  uint32_t *son_degisen = calloc(boy, 4);
  /* Per row: content pixels, pixels other than black, pixels that differ from the last frame that changed. */
  long *icerik_s = calloc(yuk, sizeof(long)), *dolu_s = calloc(yuk, sizeof(long)), *fark_s = calloc(yuk, sizeof(long));
  long icerik = 0, dolu = 0, fark = 0;

  printf("hazir\n");
  fflush(stdout);
  char satir_metni[64];
  if (!fgets(satir_metni, sizeof satir_metni, stdin)) return 1;
  double t0 = simdi();

  double pencere = -1, ilk = -1, tam = -1, son_degisim = -1;
  long kare = 0;
  double okuma = 0;
  const struct timespec ara = {0, 1000000};
  for (;;) {
    double a = simdi();
    if (!XShmGetImage(d, kok, img, ax, ay, AllPlanes)) {
      fprintf(stderr, "the screen could not be read\n");
      return 1;
    }
    double ms = simdi() - t0;
    okuma += ms + t0 - a;
    kare++;
    const uint32_t *p = (const uint32_t *)img->data;
    for (int y = 0; y < yuk; y++) {
      const uint32_t *r = p + (size_t)y * satir;
      uint32_t *o = onceki + (size_t)y * satir;
      if (memcmp(r, o, (size_t)gen * 4) == 0) continue;
      const uint32_t *s = son_degisen + (size_t)y * satir;
      long ic = 0, dl = 0, fk = 0;
      for (int x = 0; x < gen; x++) {
        uint32_t v = r[x] & 0xffffff;
        if (v) {
          dl++;
          if (!bos_mu(v)) ic++;
        }
        if (v != (s[x] & 0xffffff)) fk++;
      }
      icerik += ic - icerik_s[y];
      dolu += dl - dolu_s[y];
      fark += fk - fark_s[y];
      icerik_s[y] = ic;
      dolu_s[y] = dl;
      fark_s[y] = fk;
      memcpy(o, r, (size_t)gen * 4);
    }
    if (pencere < 0 && dolu) {
      pencere = ms;
      printf("pencere %.1f\n", ms);
      fflush(stdout);
    }
    /* Before the first content every change is kept as the new reference; after it, only one of more than
     * <fark> pixels, so that the settled time is the first frame of what stays on the screen. */
    int yeni = ilk < 0 ? fark > 0 : fark > fark_esik;
    if (ilk < 0 && icerik >= ilk_esik) {
      ilk = ms;
      printf("ilk %.1f\n", ms);
      fflush(stdout);
    }
    if (yeni) {
      son_degisim = ms;
      memcpy(son_degisen, p, boy * 4);
      memset(fark_s, 0, yuk * sizeof(long));
      fark = 0;
      if (dokum) dok(dokum, ms, p, gen, yuk, satir);
    } else if (ilk >= 0 && ms - son_degisim >= sakin) {
      tam = son_degisim;
      break;
    }
    if (ms > sinir) break;
    nanosleep(&ara, NULL);
  }
  if (tam >= 0) printf("tam %.1f\n", tam);
  printf("ornek %ld %.2f\n", kare, okuma / (kare ? kare : 1));
  printf("bitti\n");
  fflush(stdout);
  XShmDetach(d, &shm);
  shmdt(shm.shmaddr);
  XCloseDisplay(d);
  return 0;
}
