#pragma once

#include <functional>
#include <string>
#include <utility>
#include <variant>

namespace scrivlet {

// The error of a Result: one plain sentence that may be shown to the user as it is.
struct Failure {
    std::string message;
};

// A small std::expected: a value, or the user-facing message of why there is none.
template <typename T> class [[nodiscard]] Result {
  public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : m_state(std::in_place_index<1>, std::move(failure)) {}

    bool has_value() const { return m_state.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& value() & { return std::get<0>(m_state); }
    const T& value() const& { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const std::string& error() const { return std::get<1>(m_state).message; }
    Failure failure() const { return std::get<1>(m_state); }

  private:
    std::variant<T, Failure> m_state;
};

template <> class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Failure failure) : m_failure(std::move(failure)), m_failed(true) {}

    bool has_value() const { return !m_failed; }
    explicit operator bool() const { return has_value(); }

    const std::string& error() const { return m_failure.message; }
    Failure failure() const { return m_failure; }

  private:
    Failure m_failure;
    bool m_failed = false;
};

// Told a result that comes later, such as the outcome of a program being watched.
template <typename T> using Done = std::function<void(Result<T>)>;

} // namespace scrivlet
