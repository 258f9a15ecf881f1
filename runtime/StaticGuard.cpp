// Function-local statics guarded with Windows' own interlocked operations: libstdc++'s guard would link its
// exception machinery and the POSIX threads emulation (about 60 KB) for what two atomic words do.
#include <cxxabi.h>
#include <windows.h>

namespace {

static_assert(sizeof(__cxxabiv1::__guard) >= 2 * sizeof(LONG));

// The guard's first byte says "done", as the ABI has it; its second word, "being made" by some thread.
volatile char* doneByte(__cxxabiv1::__guard* guard)
{
    return reinterpret_cast<volatile char*>(guard);
}

volatile LONG* busyWord(__cxxabiv1::__guard* guard)
{
    return reinterpret_cast<volatile LONG*>(guard) + 1;
}

} // namespace

extern "C" int __cxxabiv1::__cxa_guard_acquire(__guard* guard)
{
    for (;;) {
        if (*doneByte(guard))
            return 0;
        if (InterlockedCompareExchange(busyWord(guard), 1, 0) == 0) {
            if (*doneByte(guard)) {
                InterlockedExchange(busyWord(guard), 0);
                return 0;
            }
            return 1;
        }
        Sleep(0);
    }
}

extern "C" void __cxxabiv1::__cxa_guard_release(__guard* guard) noexcept
{
    *doneByte(guard) = 1;
    MemoryBarrier();
    InterlockedExchange(busyWord(guard), 0);
}

extern "C" void __cxxabiv1::__cxa_guard_abort(__guard* guard) noexcept
{
    InterlockedExchange(busyWord(guard), 0);
}
