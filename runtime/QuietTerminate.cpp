// libstdc++'s default terminate handler names the uncaught exception's type, which links its whole symbol
// demangler (about 46 KB) into a program whose standard error goes nowhere: a windowed program ends the same
// way without it.
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler()
{
    std::abort();
}

} // namespace __gnu_cxx
