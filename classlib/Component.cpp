/*
 * Keeps the ownership tree: each component joins its owner's list and, when destroyed, deletes its
 * own list from the last entry down.
 */
#include "classlib/Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
    if (FOwner) FOwner->Owned.push_back(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    if (FOwner) {
        auto& siblings = FOwner->Owned;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void TComponent::DestroyComponents() {
    while (!Owned.empty()) {
        TComponent* last = Owned.back();
        Owned.pop_back();
        // With its owner cleared, the child's destructor skips searching a list it was already
        // popped from.
        last->FOwner = nullptr;
        delete last;
    }
}
