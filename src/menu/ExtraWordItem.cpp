/*
 * Writes a found word into its row's label, if set.
 */
#include "menu/ExtraWordItem.h"

#include "engine/Label.h"

void ExtraWordItem::Setup(const std::string& word, bool isExpanded) {
    if (extraText) extraText->SetText(word);
}
