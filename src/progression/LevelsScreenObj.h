#pragma once
// The screen "levels": the chapters of the current language as an expandable list of PackItem rows.
// Showing it opens the current chapter; the language change rebuilds the rows (RefeshPackList).
//
// The list is made 0.1 s after the screen starts, over the longest pack list of all languages, so
// that a language change only shows or hides rows; until then Show has nothing to open.
#include <memory>
#include <string>

#include "data/PackData.h"
#include "ui/ExpandableListHandler.h"
#include "ui/ScreenObj.h"
#include "ui/Template.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

class LevelsScreenObj : public ScreenObj {
  public:
    // Seconds after the screen starts before the list is made.
    static constexpr float START_DELAY = 0.1f;

    Template packItemPrefab;
    engine::RectTransform* packListContainer = nullptr;
    engine::ScrollRect* packScrollRect = nullptr;
    float expandAnimDuration = 0.5f;
    std::unique_ptr<ExpandableListHandler<PackData>> expandableListHandler;

    void Initialize() override {}
    void Show(bool back, bool immediate) override;
    void Back() override;
    void Hide(bool back, bool immediate) override;

    void RefeshPackList();

    void Start() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "LevelsScreenObj"; }

  private:
    void CreateList();
    bool subscribed_ = false;
    // The controller's event may outlive this screen: its listener checks this token first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
