// Preloaded into CuteCom by bench_footprint. A pseudo-terminal has no modem
// lines, so the modem-line ioctls fail on it and CuteCom closes its port
// right after opening it. Here they succeed as on a UART with every line up,
// so that CuteCom stays connected to its pseudo-terminal like Valvora does.

#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <sys/ioctl.h>

using namespace valvora;

extern "C" int ioctl(int fd, unsigned long request, ...)
{
    va_list args;
    va_start(args, request);
    void *arg = va_arg(args, void *);
    va_end(args);
    using Ioctl = int (*)(int, unsigned long, ...);
    static const auto real = reinterpret_cast<Ioctl>(dlsym(RTLD_NEXT, "ioctl"));
    const int saved = errno;
    const int rc = real(fd, request, arg);
    const bool modemLines =
        request == TIOCMGET || request == TIOCMSET || request == TIOCMBIS || request == TIOCMBIC;
    if (rc < 0 && errno == ENOTTY && modemLines) {
        if (request == TIOCMGET && arg)
            *static_cast<int *>(arg) = TIOCM_DTR | TIOCM_RTS | TIOCM_CTS | TIOCM_DSR | TIOCM_CD;
        errno = saved;
        return 0;
    }
    return rc;
}
