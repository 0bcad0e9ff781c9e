/* What the desktop keystroke benchmark sees: keys typed into the focused window through XTest, as a user's keyboard
 * would, each timed to the screen. For every "tus <keysym> [<modifier keysym>]" line on standard input it presses and
 * releases the key (the modifier held around it), then reads the rectangle again and again until it has settled: no
 * frame changed more than <fark> pixels from the one before for <sakin> ms (the typed character and the caret alone
 * stay below it; a list of hits does not). It prints "sure <first> <last> <pixels>": from the key's press, the first
 * and the last frame that changed by more than <fark> (the last: what the user ends up with, drawn), and how many
 * pixels differ from the frame before the key; "sure -1 -1 0" when nothing changed in <sinir> ms. "tikla <x> <y>" clicks there with the first button (the window under the pointer
 * takes the keys: Xvfb runs without a window manager), "tikladi" when sent. It prints
 * "hazir" once it can read the screen and leaves at the end of its input.
 * Usage: talbr_tus_ornekle <x> <y> <w> <h> <fark> <sakin ms> <sinir ms> */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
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

static Display *x;
static XImage *resim;
static XShmSegmentInfo shm;
static int ex, ey, gen, yuk;

static void oku(void) { XShmGetImage(x, DefaultRootWindow(x), resim, ex, ey, AllPlanes); }

static void bas_birak(const char *ad, const char *tus_ad) {
  KeyCode tus = XKeysymToKeycode(x, XStringToKeysym(tus_ad));
  KeyCode ek = ad ? XKeysymToKeycode(x, XStringToKeysym(ad)) : 0;
  if (ek) XTestFakeKeyEvent(x, ek, True, CurrentTime);
  XTestFakeKeyEvent(x, tus, True, CurrentTime);
  XTestFakeKeyEvent(x, tus, False, CurrentTime);
  if (ek) XTestFakeKeyEvent(x, ek, False, CurrentTime);
  XSync(x, False);
}

int main(int argc, char **argv) {
  if (argc != 8) {
    fprintf(stderr, "usage: %s x y w h fark sakin_ms sinir_ms\n", argv[0]);
    return 2;
  }
  ex = atoi(argv[1]), ey = atoi(argv[2]), gen = atoi(argv[3]), yuk = atoi(argv[4]);
  const long fark = atol(argv[5]);
  const double sakin = atof(argv[6]), sinir = atof(argv[7]);
  x = XOpenDisplay(NULL);
  if (!x || !XShmQueryExtension(x)) {
    fprintf(stderr, "no X display with shared-memory images\n");
    return 1;
  }
  int olay, hata_taban, buyuk, kucuk;
  if (!XTestQueryExtension(x, &olay, &hata_taban, &buyuk, &kucuk)) {
    fprintf(stderr, "the X server has no XTest\n");
    return 1;
  }
  resim = XShmCreateImage(x, DefaultVisual(x, DefaultScreen(x)), DefaultDepth(x, DefaultScreen(x)), ZPixmap, NULL, &shm,
                          gen, yuk);
  shm.shmid = shmget(IPC_PRIVATE, (size_t)resim->bytes_per_line * yuk, IPC_CREAT | 0600);
  shm.shmaddr = resim->data = shmat(shm.shmid, NULL, 0);
  shm.readOnly = False;
  XShmAttach(x, &shm);
  XSync(x, False);
  shmctl(shm.shmid, IPC_RMID, NULL);
  const size_t boy = (size_t)resim->bytes_per_line * yuk;
  uint32_t *once = malloc(boy), *son_kare = malloc(boy);
  printf("hazir\n");
  fflush(stdout);

  char satir[256];
  while (fgets(satir, sizeof satir, stdin)) {
    char komut[16] = "", tus[64] = "", ek[64] = "";
    if (sscanf(satir, "%15s %63s %63s", komut, tus, ek) < 2) continue;
    if (strcmp(komut, "tikla") == 0) {
      XTestFakeMotionEvent(x, -1, atoi(tus), atoi(ek), CurrentTime);
      XTestFakeButtonEvent(x, 1, True, CurrentTime);
      XTestFakeButtonEvent(x, 1, False, CurrentTime);
      XSync(x, False);
      printf("tikladi\n");
      fflush(stdout);
      continue;
    }
    if (strcmp(komut, "tus") != 0) continue;
    oku();
    memcpy(once, resim->data, boy);
    memcpy(son_kare, resim->data, boy);
    const size_t n = boy / 4;
    const double t0 = simdi();
    bas_birak(ek[0] ? ek : NULL, tus);
    double ilk = -1, son = -1;
    while (simdi() - t0 < sinir) {
      oku();
      const double t = simdi() - t0;
      const uint32_t *s = (const uint32_t *)resim->data;
      long degisen = 0;
      for (size_t i = 0; i < n; i++) degisen += (s[i] & 0xffffff) != (son_kare[i] & 0xffffff);
      if (degisen > fark) {
        if (ilk < 0) ilk = t;
        son = t;
      }
      memcpy(son_kare, resim->data, boy);
      if (son >= 0 && t - son >= sakin) break;
      usleep(500);
    }
    long toplam = 0;
    for (size_t i = 0; i < n; i++) toplam += (son_kare[i] & 0xffffff) != (once[i] & 0xffffff);
    printf("sure %.1f %.1f %ld\n", ilk, son, ilk < 0 ? 0 : toplam);
    fflush(stdout);
  }
  XShmDetach(x, &shm);
  shmdt(shm.shmaddr);
  XCloseDisplay(x);
  free(once);
  free(son_kare);
  return 0;
}
