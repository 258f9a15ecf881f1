#pragma once
// What an operation that can fail gives back: its value, or the reason it failed. Shaped after std::expected,
// which C++20 lacks: `if (!r) show(r.reason());` else `*r`. The reason type is std::string here; platform uses
// the same template over QString (platform/Result.h).

#include <cstdlib>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace quillora::menudef {

// The failed side of a Result, made with failure(reason); a type of its own, so that a Result whose value is
// text too can tell the two apart.
template <class E> struct Failure {
    E reason;
};

template <class E> Failure<std::decay_t<E>> failure(E&& reason)
{
    return {std::forward<E>(reason)};
}

template <class T, class E = std::string> class [[nodiscard]] Result {
public:
    Result(const T& value) : state_(std::in_place_index<0>, value) {}
    Result(T&& value) : state_(std::in_place_index<0>, std::move(value)) {}
    // NOLINTBEGIN(bugprone-forwarding-reference-overload): the requires clause keeps Result itself out
    template <class U>
    requires(std::is_constructible_v<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, T> &&
             !std::is_same_v<std::remove_cvref_t<U>, Result>) Result(U&& value)
        : state_(std::in_place_index<0>, std::forward<U>(value))
    {
    }
    // NOLINTEND(bugprone-forwarding-reference-overload)
    template <class G>
    requires std::is_constructible_v<E, G&&> Result(Failure<G> failed)
        : state_(std::in_place_index<1>, Failure<E>{E(std::move(failed.reason))})
    {
    }

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; asking a failed Result for it is a fault of the caller, and stops the program.
    T& value() & { return *get(); }
    const T& value() const& { return *get(); }
    T&& value() && { return std::move(*get()); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*get()); }
    T* operator->() { return get(); }
    const T* operator->() const { return get(); }
    template <class U> T valueOr(U&& fallback) const&
    {
        return ok() ? value() : static_cast<T>(std::forward<U>(fallback));
    }

    // Why it failed; empty for a Result that holds a value.
    const E& reason() const
    {
        static const E none{};
        return ok() ? none : std::get<1>(state_).reason;
    }

    // As std::expected: a Result equals a value when it holds one equal to it.
    template <class U>
    requires(!std::is_same_v<std::remove_cvref_t<U>, Result>) friend bool operator==(const Result& result,
                                                                                     const U& value)
    {
        return result.ok() && result.value() == value;
    }
    friend bool operator==(const Result& a, const Result& b)
    {
        return a.ok() == b.ok() && (a.ok() ? a.value() == b.value() : a.reason() == b.reason());
    }

private:
    T* get()
    {
        if (!ok())
            std::abort();
        return &std::get<0>(state_);
    }
    const T* get() const
    {
        if (!ok())
            std::abort();
        return &std::get<0>(state_);
    }

    std::variant<T, Failure<E>> state_;
};

// An operation that gives back nothing but whether it worked: `return {};` for success.
template <class E> class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    template <class G>
    requires std::is_constructible_v<E, G&&> Result(Failure<G> failed)
        : failed_(true), reason_(std::move(failed.reason))
    {
    }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const E& reason() const { return reason_; }

private:
    bool failed_ = false;
    E reason_{};
};

} // namespace quillora::menudef
