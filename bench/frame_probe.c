/* Preloaded into a program under a virtual X server, notes the moment each frame reaches the
 * server (an image put, or a GL buffer swap), without changing the program:
 *   QOR_PROBE_FIRST_FRAME=FILE  writes the clock at the first frame, once the server has it,
 *                               to FILE and ends the program there (start-up time);
 *   QOR_PROBE_FRAMES=FILE       writes the clock of every frame to FILE when the program ends.
 * Clock: CLOCK_MONOTONIC in nanoseconds, the one scripts/measure-presentation.sh starts from. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

enum { kMaxFrames = 1 << 16 };
static unsigned long long frames[kMaxFrames];
static int frameCount;

static unsigned long long nowNanoseconds(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (unsigned long long)t.tv_sec * 1000000000ull + (unsigned long long)t.tv_nsec;
}

static void noteFrame(Display* display) {
  const char* firstFile = getenv("QOR_PROBE_FIRST_FRAME");
  if (firstFile) {
    XSync(display, False);
    FILE* out = fopen(firstFile, "w");
    if (out) {
      fprintf(out, "%llu\n", nowNanoseconds());
      fclose(out);
    }
    _exit(0);
  }
  if (frameCount < kMaxFrames) frames[frameCount++] = nowNanoseconds();
}

Bool XShmPutImage(Display* display, Drawable d, GC gc, XImage* image, int srcX, int srcY, int dstX,
                  int dstY, unsigned int width, unsigned int height, Bool sendEvent) {
  static Bool (*real)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int,
                      unsigned int, Bool);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "XShmPutImage");
  const Bool result = real(display, d, gc, image, srcX, srcY, dstX, dstY, width, height, sendEvent);
  noteFrame(display);
  return result;
}

int XPutImage(Display* display, Drawable d, GC gc, XImage* image, int srcX, int srcY, int dstX,
              int dstY, unsigned int width, unsigned int height) {
  static int (*real)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int,
                     unsigned int);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "XPutImage");
  const int result = real(display, d, gc, image, srcX, srcY, dstX, dstY, width, height);
  noteFrame(display);
  return result;
}

__attribute__((destructor)) static void writeFrames(void) {
  const char* file = getenv("QOR_PROBE_FRAMES");
  FILE* out = file ? fopen(file, "w") : NULL;
  if (!out) return;
  for (int i = 0; i < frameCount; ++i) fprintf(out, "%llu\n", frames[i]);
  fclose(out);
}
