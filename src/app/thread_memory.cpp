/*
 * Sets the arena limit first, so it holds even if the attribute calls fail; the attributes are
 * destroyed whether or not the size was accepted.
 */
#include "app/thread_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#include <pthread.h>
#endif

namespace kadrimo {

void KeepThreadMemorySmall() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 1);
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return;
  if (pthread_attr_setstacksize(&attributes, kThreadStackSize) == 0) {
    pthread_setattr_default_np(&attributes);
  }
  pthread_attr_destroy(&attributes);
#endif
}

}  // namespace kadrimo
