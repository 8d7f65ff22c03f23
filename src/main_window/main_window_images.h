#pragma once

// The main window's pictures, drawn in code so they scale cleanly and need no files: the
// three rank-change arrows, a round badge per team made from its initials, the table's zone
// marks, the arrows of the matchday panel's strips, the strips' mouse pointer and the
// supporters' club banner.

#include "core/standings.h"

#include <QCursor>
#include <QPixmap>
#include <QString>

namespace rav {

QPixmap RankChangePicture(RankChange change);

/// Badge of a team: its initials on a disc whose colour follows from the name (same name,
/// same colour on every run).
QPixmap TeamBadge(const QString& teamName, int sizePixels);

/// The up to three initials a badge shows ("1. FC Köln" -> "FCK").
QString TeamInitials(const QString& teamName);

/// A zone mark: the letters in white on a rounded badge of the colour with a white rim, or,
/// outlined, in the colour inside a ring of it on white. As wide as the letters need, at
/// least as wide as high.
QPixmap ZoneMarkPicture(const QString& letters, const QColor& colour, bool outlined,
                        int heightPixels);

/// Arrow strip of the panel: pointing up (opens) or down (closes).
QPixmap PanelArrowPicture(bool opens, int width, int height);

QCursor PanelCursor();

QPixmap BannerPicture(int width, int height);

} // namespace rav
