#pragma once

// The statistics window's exact places, computed on a thread of their own so that the window
// and its lists stay usable: one matchday after the other, each reported as soon as it is
// proven. Starting another computation or stopping drops the running one; none of its
// results arrives after that.

#include "statistics/league_outlook.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <thread>

namespace rav {

class ExactPlacesJob : public QObject {
    Q_OBJECT
public:
    explicit ExactPlacesJob(QObject* parent = nullptr);
    ~ExactPlacesJob() override;

    /// Stops what runs and computes the places of the team for every matchday after the
    /// outlook's current one.
    void Start(LeagueOutlook outlook, int slot);
    /// Stops what runs and waits for its thread.
    void Stop();
    /// True from Start until Finished or Stop.
    bool Running() const { return running_; }

Q_SIGNALS:
    void RangeFound(int matchday, int best, int worst);
    void Finished();

private:
    void Deliver(int generation, int matchday, int best, int worst);
    void Finish(int generation);

    std::thread thread_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    int generation_ = 0;
    bool running_ = false;
};

} // namespace rav
