#pragma once

namespace pellisca::app {

// Counts a piece of work of the main window for the lifetime of the object,
// so that the texture file check waits until the work is done.
class Working {
public:
    explicit Working(int& counter) : counter_(counter) { ++counter_; }
    ~Working() { --counter_; }
    Working(const Working&) = delete;
    Working& operator=(const Working&) = delete;

private:
    int& counter_;
};

} // namespace pellisca::app
