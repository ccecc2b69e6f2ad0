#pragma once
// Watches a coroutine task that a test started: whether it has finished, and its result or
// error. GUI thread only; the task runs on the event loop (UiDriver::waitUntil, test::await).

#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace corvane::test {

template <typename T = void>
class TaskProbe {
 public:
  explicit TaskProbe(QCoro::Task<T> task) : state_(std::make_shared<State>()) {
    runner_.emplace(watch(std::move(task), state_));
  }

  bool finished() const { return state_->finished; }
  bool failed() const { return state_->error != nullptr; }
  // The task's result; rethrows its error. Throws std::logic_error while it still runs.
  T result() const {
    if (!state_->finished) throw std::logic_error("TaskProbe: the task has not finished");
    if (state_->error) std::rethrow_exception(state_->error);
    if constexpr (!std::is_void_v<T>) return *state_->value;
  }

 private:
  struct Empty {};
  struct State {
    bool finished = false;
    std::exception_ptr error;
    std::optional<std::conditional_t<std::is_void_v<T>, Empty, T>> value;
  };

  static QCoro::Task<> watch(QCoro::Task<T> task, std::shared_ptr<State> state) {
    try {
      if constexpr (std::is_void_v<T>) {
        co_await std::move(task);
      } else {
        state->value = co_await std::move(task);
      }
    } catch (...) {
      state->error = std::current_exception();
    }
    state->finished = true;
  }

  std::shared_ptr<State> state_;
  std::optional<QCoro::Task<>> runner_;
};

}  // namespace corvane::test
