// A second thread that does one job at a time for the thread that owns it:
// the owner hands the job over with start(), goes on with its own work, and
// calls wait() before it touches what the job uses again. The hand-over
// goes through one mutex, so everything the job wrote is seen after wait().
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace ptk {

class HandOff {
public:
    explicit HandOff(std::function<void()> job) : job_(std::move(job)), thread_([this] { run(); }) {}
    // Ends the thread after the job under way, if any.
    ~HandOff() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
            wake_.notify_one();
        }
        thread_.join();
    }
    HandOff(const HandOff&) = delete;
    HandOff& operator=(const HandOff&) = delete;

    // Starts the job; only while none is under way.
    void start() {
        const std::lock_guard<std::mutex> lock(mutex_);
        busy_ = true;
        wake_.notify_one();
    }
    // Returns once no job is under way.
    void wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return !busy_; });
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return busy_ || stop_; });
            if (!busy_) return;
            lock.unlock();
            job_();
            lock.lock();
            busy_ = false;
            done_.notify_all();
        }
    }

    std::function<void()> job_;
    std::mutex mutex_;
    std::condition_variable wake_;  // a job to do, or stop
    std::condition_variable done_;  // the job is done
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;  // last: it starts once everything above is made
};

}  // namespace ptk
