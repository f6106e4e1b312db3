/*
 * Watches the container and each top or client child, realigning on a container resize and on a
 * child being shown or hidden. Top children stack in the order added, at the container's full
 * width; the client takes the height left, never below zero; anchored children are placed last
 * from their recorded design geometry and edge gaps.
 */
#include "runtime/TControlLayout.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace qv {

// Being the container's child, the layout is deleted with it.
TControlLayout::TControlLayout(QWidget* container) : QObject(container), FContainer(container) {
    container->installEventFilter(this);
}

void TControlLayout::AddTop(QWidget* child) {
    FTop.push_back(child);
    child->installEventFilter(this);
    Realign();
}

void TControlLayout::AddClient(QWidget* child) {
    FClient = child;
    child->installEventFilter(this);
    Realign();
}

// The gaps are measured against the container's size at this moment; an anchored child gets no
// event filter and is not placed until the next Realign.
void TControlLayout::AddAnchored(QWidget* child, int anchors) {
    const QRect g = child->geometry();
    FAnchored.push_back({child, anchors, g, FContainer->width() - g.x() - g.width(),
                         FContainer->height() - g.y() - g.height()});
}

// Applies to every entry of that child; a child that is not anchored is ignored.
void TControlLayout::SetRightGap(QWidget* child, int gap) {
    for (TAnchored& a : FAnchored)
        if (a.Child == child) a.RightGap = gap;
}

int TControlLayout::RightGap(QWidget* child) const {
    for (const TAnchored& a : FAnchored)
        if (a.Child == child) return a.RightGap;
    // A child that is not anchored reads as 0.
    return 0;
}

void TControlLayout::Realign() {
    const int width = FContainer->width();
    int top = 0;
    for (QWidget* child : FTop) {
        if (child->isHidden()) continue;
        child->setGeometry(0, top, width, child->height());
        top += child->height();
    }
    // Example: a container 300 high with top children of 40 and 60 puts the client at y 100 with
    // height 200.
    if (FClient && !FClient->isHidden()) FClient->setGeometry(0, top, width, std::max(0, FContainer->height() - top));
    for (const TAnchored& a : FAnchored) PlaceAnchored(a);
}

void TControlLayout::PlaceAnchored(const TAnchored& a) const {
    // One edge anchored: that distance stays and the size is the child's own. Both: it stretches.
    QRect g = a.Child->geometry();
    const int right = FContainer->width() - a.RightGap;
    const int bottom = FContainer->height() - a.BottomGap;
    // Example: container 400 wide, RightGap 20, design x 50: both edges give width 330; right only
    // keeps the width and ends it at 380.
    if ((a.Anchors & akLeft) && (a.Anchors & akRight)) {
        g.setLeft(a.Design.x());
        g.setWidth(std::max(0, right - a.Design.x()));
    } else if (a.Anchors & akRight) {
        g.moveLeft(right - g.width());
    }
    if ((a.Anchors & akTop) && (a.Anchors & akBottom)) {
        g.setTop(a.Design.y());
        g.setHeight(std::max(0, bottom - a.Design.y()));
    } else if (a.Anchors & akBottom) {
        g.moveTop(bottom - g.height());
    }
    a.Child->setGeometry(g);
}

bool TControlLayout::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == FContainer && type == QEvent::Resize) Realign();
    // An aligned child that is shown or hidden gives or takes room.
    if (watched != FContainer && (type == QEvent::ShowToParent || type == QEvent::HideToParent)) Realign();
    // False lets every event go on to its target as well.
    return false;
}

}  // namespace qv
