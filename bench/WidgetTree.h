#pragma once
// The bare programs' widget trees, taken from our own windows so the two cannot drift apart: each widget's
// nearest Qt class, place, hidden flag, texts, font, colours and pictures, written to a file once per run.
// The bare program rebuilds the tree with those Qt classes alone, without any of our logic.

#include <QJsonArray>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

namespace quillora::bench {

// Writes the windows' trees to `file` (JSON); pictures go beside it as image files. False on a write error.
bool dumpWidgetTree(const std::vector<QWidget*>& windows, const QString& file);

// A dump read into memory, so repeated builds in one process time the building alone.
QJsonArray readWidgetTree(const QString& file);

// Builds the windows a dump describes, not yet shown. Exits the program when the file cannot be read.
std::vector<std::unique_ptr<QWidget>> buildWidgetTree(const QString& file);
std::vector<std::unique_ptr<QWidget>> buildWidgetTree(const QJsonArray& tree);

// Shows built windows in their order.
std::vector<QWidget*> showAll(const std::vector<std::unique_ptr<QWidget>>& windows);

// How many widgets a tree holds, the windows included (Qt's own inner widgets not counted).
int treeWidgetCount(const QString& file);

} // namespace quillora::bench
