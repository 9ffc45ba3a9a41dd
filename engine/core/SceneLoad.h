#pragma once
#include <future>
#include <memory>
#include <string>

namespace eng {

struct TemplateFile;

// A scene load under way; polled once a frame by whoever asked for it.
class SceneLoad {
public:
  struct State {
    std::string name;
    std::future<std::shared_ptr<const TemplateFile>> parsed;
    bool done = false;
    bool failed = false;
    std::string error;
  };

  SceneLoad() = default;
  explicit SceneLoad(std::shared_ptr<State> state) : state_(std::move(state)) {}

  bool Valid() const { return static_cast<bool>(state_); }
  bool IsDone() const { return state_ && state_->done; }
  bool Failed() const { return state_ && state_->failed; }
  const std::string& Error() const { return state_->error; }
  State& GetState() const { return *state_; }

private:
  std::shared_ptr<State> state_;
};

} // namespace eng
