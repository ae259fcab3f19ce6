#pragma once
// Ownership of the class library's objects: an owner deletes what it owns when it is deleted.
#include <vector>

#include "classlib/AnsiString.h"

class TComponent {
public:
    explicit TComponent(TComponent* AOwner);
    // Deletes the owned components, the last one first, then leaves its own owner.
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    // Deletes the owned components now, the last one first.
    void DestroyComponents();

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(Owned.size()); }
    TComponent* Components(int Index) const { return Owned[static_cast<size_t>(Index)]; }

    AnsiString Name;

private:
    TComponent* FOwner;
    std::vector<TComponent*> Owned;
};
