#pragma once
// A virtualised scrolling list of T with one expandable row. Rows are built from listItemPrefab, whose
// root carries an ExpandableListItem<T> subclass; only the rows in view hold a row object, taken from a
// pool kept in "pool_container" inside listContainer and never destroyed while the list lives.
//
//   auto list = std::make_unique<ExpandableListHandler<PackData>>(packs, packRowTemplate, content, scroll, 0.5f);
//   list->OnItemCreated += [](ExpandableListItem<PackData>* row) { ... };
//   list->Setup();
//
// The geometry, the visibility test, scrolling and the animation are described in ExpandableListBase.h.
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "ui/ExpandableListBase.h"
#include "ui/ExpandableListItem.h"

template <class T>
class ExpandableListHandler : public ExpandableListBase {
  public:
    ExpandableListHandler(std::vector<T> dataObjects_, Template listItemPrefab,
                          engine::RectTransform* listContainer, engine::ScrollRect* listScrollRect,
                          float expandAnimDuration)
        : ExpandableListBase(std::move(listItemPrefab), listContainer, listScrollRect, expandAnimDuration),
          dataObjects(std::move(dataObjects_)) {}

    ~ExpandableListHandler() override {
        if (!listItemPool) return;
        // Every row the pool still knows, destroyed ones included (they are freed at the end of the frame).
        for (PoolObject* po : listItemPool->poolObjects) {
            engine::GameObject* o = po->gameObject();
            for (int i = 0; i < o->componentCount(); ++i)
                if (auto* item = dynamic_cast<ExpandableListItem<T>*>(o->GetComponentAt(i)))
                    if (item->ExpandableListHandler == this) item->ExpandableListHandler = nullptr;
        }
    }

    std::vector<T> dataObjects;
    // Raised once for every row object the list creates, right after its Initialize.
    engine::Event<ExpandableListItem<T>*> OnItemCreated;

    // The row bound to index, or null when that row is not in view.
    ExpandableListItem<T>* GetItem(int index) const {
        return static_cast<ExpandableListItem<T>*>(ItemAt(index));
    }

  protected:
    int DataCount() const override { return static_cast<int>(dataObjects.size()); }

    ExpandableListItemBase* FindItem(engine::GameObject* object) const override {
        return object->template GetComponent<ExpandableListItem<T>>();
    }

    void BindItem(ExpandableListItemBase* base, int index, bool isNew) override {
        auto* item = static_cast<ExpandableListItem<T>*>(base);
        item->ExpandableListHandler = this;
        const T& data = dataObjects[static_cast<size_t>(index)];
        if (isNew) {
            item->Initialize(data);
            OnItemCreated.Invoke(item);
        }
        item->Setup(data, item->IsExpanded);
    }

    void SetupItem(ExpandableListItemBase* base, int index) override {
        auto* item = static_cast<ExpandableListItem<T>*>(base);
        item->Setup(dataObjects[static_cast<size_t>(index)], item->IsExpanded);
    }
};
