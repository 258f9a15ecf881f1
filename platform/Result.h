#pragma once
// The result shape of platform: a value or the reason it failed, as menudef's Result, with the reason as the
// programs show it.

#include "menudef/Result.h"

#include <QString>

namespace quillora::platform {

template <class T> using Result = menudef::Result<T, QString>;
using menudef::failure;

} // namespace quillora::platform
