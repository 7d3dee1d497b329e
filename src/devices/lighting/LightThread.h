#pragma once
// LightThread: the light thread of a device model (every kind with lights) and of the
// synchronised lighting. It runs a light pass again and again; each pass says how long the
// thread may sleep before the next one (kUntilWoken: until Wake or Stop, so an idle thread
// costs nothing). The sleep is a wait on a condition variable with that deadline, so Stop ends
// it at once; the thread is never killed.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace morvek {

class LightThread {
public:
    // Runs on the light thread; returns the time until the next pass.
    using Pass = std::function<std::chrono::milliseconds()>;
    // A pass's answer: nothing to do until the thread is woken.
    static constexpr std::chrono::milliseconds kUntilWoken = std::chrono::milliseconds::max();

    explicit LightThread(Pass pass);
    // Stop().
    ~LightThread();
    LightThread(const LightThread&) = delete;
    LightThread& operator=(const LightThread&) = delete;

    // Starts the thread; a running one is stopped first. The first pass runs at once.
    void Start();
    // Ends the wait at once and joins the thread. A pass in progress is finished first.
    // Idempotent; never from the light thread itself.
    void Stop();
    bool Running() const;
    // Cuts the current wait short, so the next pass runs now (a mode change, a key event).
    void Wake();

private:
    void Run();

    Pass pass_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool woken_ = false;
    bool running_ = false;
    std::thread thread_;
};

}  // namespace morvek
