// Preloaded into the program to stand for a system that gives no timerfd (as under seccomp
// filters, or kernels built without it).
#include <errno.h>
#include <sys/timerfd.h>

int timerfd_create(int clockid, int flags) {
    (void)clockid;
    (void)flags;
    errno = ENOSYS;
    return -1;
}
