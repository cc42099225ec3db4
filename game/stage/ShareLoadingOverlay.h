#pragma once
// The overlay shown while a Facebook or Twitter share dialog is open: a turning prayer wheel
// and "share.loading" of the strings table. The dialog's report removes it (NativeLauncher::snsCallBack); if no report
// comes, it removes itself after 16 s.
#include <memory>

class SmallLayer;

constexpr float kShareLoadingSeconds = 16;

std::shared_ptr<SmallLayer> makeShareLoadingOverlay();
