// SPDX-License-Identifier: MIT
#include "services/background_work.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "project/program_state.h"
#include "services/wait_without_input.h"

namespace quendrix {

namespace {

// One thread does all the work handed off, one job after the other: the file writers keep
// what they learnt about a folder, and their buffers, for the thread that writes, and the
// next page written into the same folder uses them.
class WorkThread {
public:
    // Queues a job; false when there is no thread to run it on.
    bool post(std::function<void()> job) {
        const std::lock_guard lock(mutex_);
        if (!started_) {
            try {
                // Never joined: an idle thread waits on the queue until the process ends.
                std::thread([this] { run(); }).detach();
            } catch (const std::system_error&) {
                return false;
            }
            started_ = true;
        }
        jobs_.push_back(std::move(job));
        wake_.notify_one();
        return true;
    }

private:
    void run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !jobs_.empty(); });
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool started_ = false;
};

WorkThread& workThread() {
    // Kept to the end of the process, past the destructors of statics, since its thread is.
    static auto* thread = new WorkThread;
    return *thread;
}

// What a job hands back to the window thread.
struct JobState {
    std::mutex mutex;
    bool done = false;
    std::exception_ptr error;
    Progress progress;
};

// The window that says what the work is doing, shown once the work has taken long enough.
class ProgressWindow {
public:
    ProgressWindow(QWidget* over, const Progress& progress) : over_(over), progress_(progress) {
        showTimer_.setSingleShot(true);
        QObject::connect(&showTimer_, &QTimer::timeout, &showTimer_, [this] { show(); });
        showTimer_.start(ProgressWindowAfterMs);
        refreshTimer_.setInterval(100);
        QObject::connect(&refreshTimer_, &QTimer::timeout, &refreshTimer_, [this] { refresh(); });
    }

private:
    void show() {
        QWidget* parent = over_ != nullptr ? over_->window() : nullptr;
        window_ = std::make_unique<QWidget>(
            parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        window_->setObjectName(QStringLiteral("progress_window"));
        // The keyboard stays where the user left it.
        window_->setAttribute(Qt::WA_ShowWithoutActivating);
        window_->setWindowTitle(QString::fromLatin1(ApplicationTitle));
        auto* layout = new QVBoxLayout(window_.get());
        text_ = new QLabel(window_.get());
        text_->setObjectName(QStringLiteral("progress_text"));
        text_->setTextFormat(Qt::PlainText);
        text_->setMinimumWidth(260);
        bar_ = new QProgressBar(window_.get());
        bar_->setObjectName(QStringLiteral("progress_bar"));
        bar_->setTextVisible(false);
        layout->addWidget(text_);
        layout->addWidget(bar_);
        refresh();
        window_->show();
        refreshTimer_.start();
    }

    void refresh() {
        const Progress::Report report = progress_.report();
        const QString text = QString::fromStdString(report.text);
        if (text_->text() != text) text_->setText(text);
        // Without a count the bar only shows that the work goes on.
        bar_->setRange(0, report.total);
        bar_->setValue(report.current);
    }

    QWidget* over_;
    const Progress& progress_;
    QTimer showTimer_;
    QTimer refreshTimer_;
    std::unique_ptr<QWidget> window_;
    QLabel* text_ = nullptr;
    QProgressBar* bar_ = nullptr;
};

}  // namespace

void runWhileWaiting(QWidget* window, const std::function<void(Progress&)>& work) {
    auto state = std::make_shared<JobState>();
    const bool handedOff = workThread().post([state, &work] {
        std::exception_ptr error;
        try {
            work(state->progress);
        } catch (...) {
            error = std::current_exception();
        }
        // The wake goes out while the window thread still waits for it: it cannot have seen
        // `done` before.
        const std::lock_guard lock(state->mutex);
        state->error = std::move(error);
        state->done = true;
        wakeWindowThread();
    });
    if (!handedOff) {
        work(state->progress);
        return;
    }
    {
        ProgressWindow progressWindow(window, state->progress);
        waitWithoutInput([&state] {
            const std::lock_guard lock(state->mutex);
            return state->done;
        });
    }
    if (state->error) std::rethrow_exception(state->error);
}

}  // namespace quendrix
