/*
 * Runs ComputeZoneMarkers on a worker thread and hands the result back through a queued call on
 * the object's own thread. Each Start first calls Stop, which raises run_, sets the shared cancel
 * flag and joins the old thread. The worker captures its run number, and Deliver emits Computed
 * only while that number is still current, so anything posted before a Stop is dropped.
 */
#include "zone_marker_job.h"

#include <QMetaObject>

namespace rav {

ZoneMarkerJob::ZoneMarkerJob(QObject* parent)
    : QObject(parent) {}

ZoneMarkerJob::~ZoneMarkerJob() {
    // Joining here keeps the worker from outliving the object whose pointer it captured.
    Stop();
}

void ZoneMarkerJob::Start(ZoneMarkerRequest request) {
    Stop();
    const int run = ++run_;
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    thread_ = std::thread([this, request = std::move(request), run, cancel = cancel_] {
        std::vector<ZoneMarker> markers =
            ComputeZoneMarkers(*request.Season, request.LeagueId, cancel.get());
        if (cancel->load()) {
            return;
        }
        // Runs on this object's thread, and only while the object lives.
        QMetaObject::invokeMethod(
            this,
            [this, run, generation = request.Generation, markers = std::move(markers)] {
                Deliver(run, generation, markers);
            },
            Qt::QueuedConnection);
    });
}

void ZoneMarkerJob::Stop() {
    ++run_; // whatever the old thread has posted is dropped on arrival
    if (cancel_) {
        cancel_->store(true);
    }
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ZoneMarkerJob::Deliver(int run, int generation, const std::vector<ZoneMarker>& markers) {
    if (run == run_) {
        Q_EMIT Computed(generation, markers);
    }
}

} // namespace rav
