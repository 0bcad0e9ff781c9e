// Preloaded into a child process by the updater's tests: it kills the process at the rename of the given number
// (TALBR_KES_CAGRI, counting rename, renameat and renameat2 calls from 1), before that rename or after it
// (TALBR_KES_AN = "once" / "sonra"). With TALBR_TAKAS_YOK set, an exchange answers EINVAL as on a file system that
// has none.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int sayac;

static int kesilecek(void) {
  const char* n = getenv("TALBR_KES_CAGRI");
  return n ? atoi(n) : 0;
}

static int once_mi(void) {
  const char* a = getenv("TALBR_KES_AN");
  return !a || strcmp(a, "sonra") != 0;
}

static int sar(int olddirfd, const char* eski, int newdirfd, const char* yeni, unsigned bayrak) {
  int no = ++sayac;
  int hedef = kesilecek();
  if (no == hedef && once_mi()) raise(SIGKILL);
  int r;
  if ((bayrak & RENAME_EXCHANGE) && getenv("TALBR_TAKAS_YOK")) {
    errno = EINVAL;
    r = -1;
  } else {
    int (*gercek)(int, const char*, int, const char*, unsigned) =
        (int (*)(int, const char*, int, const char*, unsigned))dlsym(RTLD_NEXT, "renameat2");
    r = gercek(olddirfd, eski, newdirfd, yeni, bayrak);
  }
  int e = errno;
  if (no == hedef && !once_mi()) raise(SIGKILL);
  errno = e;
  return r;
}

int rename(const char* eski, const char* yeni) { return sar(AT_FDCWD, eski, AT_FDCWD, yeni, 0); }
int renameat(int a, const char* eski, int b, const char* yeni) { return sar(a, eski, b, yeni, 0); }
int renameat2(int a, const char* eski, int b, const char* yeni, unsigned bayrak) { return sar(a, eski, b, yeni, bayrak); }
