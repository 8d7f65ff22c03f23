#pragma once

// Computes the zone markers of the table on a thread of its own, so that drawing a league or
// applying results never waits for them. Starting another computation or stopping cancels the
// running one and waits for its thread, which notices within a few hundred search steps;
// nothing of a cancelled computation arrives afterwards.

#include "main_window/zone_marks.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace rav {

class ZoneMarkerJob : public QObject {
    Q_OBJECT
public:
    explicit ZoneMarkerJob(QObject* parent = nullptr);
    ~ZoneMarkerJob() override;
    ZoneMarkerJob(const ZoneMarkerJob&) = delete;
    ZoneMarkerJob& operator=(const ZoneMarkerJob&) = delete;

    void Start(ZoneMarkerRequest request);
    void Stop();

Q_SIGNALS:
    /// On the thread that started the job, for the request of the generation.
    void Computed(int generation, const std::vector<rav::ZoneMarker>& markers);

private:
    void Deliver(int run, int generation, const std::vector<ZoneMarker>& markers);

    std::thread thread_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    int run_ = 0;
};

} // namespace rav
