/*
 * Runs ExactPlaceRange for one team on a worker thread, one matchday after the outlook's current
 * one per step, and posts each result back to this object's thread. A generation number, raised by
 * every Start and Stop, tags each posted result, and Deliver and Finish discard any tag that no
 * longer matches. Each run gets its own cancel flag, so stopping one run never affects the next.
 */
#include "frm_stats_exact.h"

#include "statistics/exact_places.h"

#include <QMetaObject>

namespace rav {

ExactPlacesJob::ExactPlacesJob(QObject* parent)
    : QObject(parent) {}

ExactPlacesJob::~ExactPlacesJob() {
    Stop();
}

void ExactPlacesJob::Start(LeagueOutlook outlook, int slot) {
    Stop();
    // The generation is captured by value; results that the thread posts after a later Start or
    // Stop carry the old number.
    const int generation = ++generation_;
    // A fresh flag for each run, shared with its thread, so raising an old run's flag cannot
    // cancel a new one.
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    running_ = true;
    thread_ = std::thread([this, outlook = std::move(outlook), slot, generation, cancel = cancel_] {
        for (int m = outlook.Current + 1; m <= outlook.MatchdayCount && !cancel->load(); ++m) {
            const std::optional<PlaceRange> range = ExactPlaceRange(outlook, slot, m, cancel.get());
            // No range means the computation was cancelled; the thread ends without posting
            // Finish.
            if (!range) {
                return;
            }
            // Runs on the window's thread, and only while this object lives.
            QMetaObject::invokeMethod(
                this,
                [this, generation, r = *range] {
                    Deliver(generation, r.Matchday, r.Best, r.Worst);
                },
                Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(
            this, [this, generation] { Finish(generation); }, Qt::QueuedConnection);
    });
}

void ExactPlacesJob::Stop() {
    // Raised before joining, so results already queued from the old thread fail the check in
    // Deliver and Finish.
    ++generation_; // whatever the old thread has posted is dropped on arrival
    running_ = false;
    if (cancel_) {
        cancel_->store(true);
    }
    // Blocks until the thread sees the cancel flag and returns.
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ExactPlacesJob::Deliver(int generation, int matchday, int best, int worst) {
    if (generation == generation_) {
        Q_EMIT RangeFound(matchday, best, worst);
    }
}

void ExactPlacesJob::Finish(int generation) {
    if (generation == generation_) {
        running_ = false;
        Q_EMIT Finished();
    }
}

} // namespace rav
