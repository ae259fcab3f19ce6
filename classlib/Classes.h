#pragma once
// What the form and control classes share: the sender of an event, points.
#include <functional>

#include "classlib/Component.h"

// Every sender of an event here is a component: forms, controls, menu items.
using TObject = TComponent;

struct TPoint {
    int x = 0;
    int y = 0;
    TPoint() = default;
    TPoint(int X, int Y) : x(X), y(Y) {}
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
