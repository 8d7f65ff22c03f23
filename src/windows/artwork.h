#pragma once

// The pictures of the About window, drawn in code so they scale with nothing but the painter.

#include <QPixmap>

namespace rav {

/// The program logo: a small standings table on a dark blue tile with the short title.
QPixmap DrawLogo();

/// The donation button picture.
QPixmap DrawDonationPicture();

} // namespace rav
