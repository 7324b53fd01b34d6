#pragma once
// On each plot object, beside its GardenPlot and trigger collider: offers the
// harvest button while the player stands on a planted plot.

#include "engine/core/Component.h"

class GardenPlotTrigger : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Offer(engine::Collider& other);
};
