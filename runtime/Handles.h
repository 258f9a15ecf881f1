/*
 * Pairs a move-only owner template with traits that name each handle kind's empty value and
 * closing call, so a failed CreateFileW, which returns INVALID_HANDLE_VALUE, tests false just as a
 * null bitmap does. A separate scope guard swaps an object into a device context and restores the
 * old one.
 */
#pragma once
// Owners for the few Windows handles the menu program keeps: each is given back once, when its owner goes.

#include <windows.h>

#include <utility>

namespace quillora::runtime {

template <typename Handle, typename Traits> class Owned {
public:
    Owned() = default;
    explicit Owned(Handle handle) : handle_(handle) {}
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    // The source is left empty, so only one of the two owners closes the handle.
    Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, Traits::none())) {}
    Owned& operator=(Owned&& other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.handle_, Traits::none()));
        return *this;
    }
    ~Owned() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Traits::none(); }
    // Closes the handle held before taking the new one, so passing the handle already held would
    // leave a closed one here.
    void reset(Handle handle = Traits::none())
    {
        if (handle_ != Traits::none())
            Traits::close(handle_);
        handle_ = handle;
    }

private:
    Handle handle_ = Traits::none();
};

struct GdiObjectTraits {
    static HGDIOBJ none() { return nullptr; }
    static void close(HGDIOBJ object) { DeleteObject(object); }
};
struct FileTraits {
    static HANDLE none() { return INVALID_HANDLE_VALUE; }
    static void close(HANDLE file) { CloseHandle(file); }
};
// Search handles come from FindFirstFile and need FindClose; CloseHandle does not fit them.
struct FindTraits {
    static HANDLE none() { return INVALID_HANDLE_VALUE; }
    static void close(HANDLE find) { FindClose(find); }
};
struct MemoryDcTraits {
    static HDC none() { return nullptr; }
    static void close(HDC dc) { DeleteDC(dc); }
};

using GdiObject = Owned<HGDIOBJ, GdiObjectTraits>;
using File = Owned<HANDLE, FileTraits>;
using Find = Owned<HANDLE, FindTraits>;
using MemoryDc = Owned<HDC, MemoryDcTraits>;

// An object selected into a device context for one scope, the one before put back afterwards.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;
    // GDI does not delete a bitmap still selected, so declare this after the device context's
    // owner: it then runs first.
    ~Selected() { SelectObject(dc_, old_); }

private:
    HDC dc_;
    HGDIOBJ old_;
};

} // namespace quillora::runtime
