#pragma once
// Where exceptions that escape a screen's handler go. Qt must never see an
// exception pass through its event loop, so every handler that can fail runs
// through runGuarded(); the module installs the error dialog's Translate as
// the handler when it attaches to the host (until then the text is logged).

#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <tuple>
#include <utility>
#include <type_traits>

/// Ends an operation silently; the handler never shows it.
class EAbort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

using ApplicationExceptionHandler = std::function<void(QObject *sender, const std::exception &error)>;

/// Installs the application's exception handler; an empty function removes it.
void setApplicationExceptionHandler(ApplicationExceptionHandler handler);
bool hasApplicationExceptionHandler();

/// Shows an error through the installed handler. EAbort is ignored; an error
/// raised by the handler itself is logged, never rethrown into Qt.
void handleApplicationException(QObject *sender, std::exception_ptr error);

/// Runs fn; whatever escapes it is handed to the handler and the caller goes on
/// (the screen stays open). Returns false when fn did not finish.
bool runGuarded(QObject *sender, const std::function<void()> &fn);

/// The text an exception carries (the server's message for database errors).
QString exceptionMessage(const std::exception &error);

namespace detail {
template <typename Handler, typename Receiver, typename Tuple, std::size_t... I>
constexpr bool takesPrefix(std::index_sequence<I...>)
{
    if constexpr (std::is_member_function_pointer_v<Handler>)
        return std::is_invocable_v<Handler, Receiver *, std::tuple_element_t<I, Tuple>...>;
    else
        return std::is_invocable_v<Handler, std::tuple_element_t<I, Tuple>...>;
}

// Calls the handler with as many of the signal's leading arguments as it takes,
// the way a plain connect does.
template <std::size_t N, typename Handler, typename Receiver, typename Tuple>
void callWithPrefix(Handler &handler, Receiver *receiver, Tuple &args)
{
    if constexpr (takesPrefix<Handler, Receiver, Tuple>(std::make_index_sequence<N>{})) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            if constexpr (std::is_member_function_pointer_v<Handler>)
                (receiver->*handler)(std::get<I>(args)...);
            else
                handler(std::get<I>(args)...);
        }(std::make_index_sequence<N>{});
    } else {
        static_assert(N > 0, "the handler takes none of the signal's arguments");
        if constexpr (N > 0)
            callWithPrefix<N - 1>(handler, receiver, args);
    }
}
} // namespace detail

/// Connects a signal to a handler through runGuarded, so an error in the
/// handler reaches the error dialog and the screen stays open, whoever owns
/// the QApplication. The handler is a member function of receiver or any
/// callable, given as many of the signal's leading arguments as it takes.
template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection connectGuarded(Sender *sender, Signal signal, Receiver *receiver, Handler handler)
{
    return QObject::connect(sender, signal, receiver, [receiver, handler](auto &&...args) mutable {
        runGuarded(receiver, [&] {
            auto tuple = std::forward_as_tuple(args...);
            detail::callWithPrefix<sizeof...(args)>(handler, receiver, tuple);
        });
    });
}
