#pragma once

#include "common/GuideTexts.h"

// The pages Guida.pdf adds to the screens' own: a call from the first ring to the closed card,
// the live desk, the daily copy and how to restore it.
namespace guide {

GuidePage ricevereUnaChiamata();
GuidePage bancoInTempoReale();
GuidePage copieDiSicurezza();

// The pictures of the windows the guide shows, by the screenshot tool's file name.
struct Picture {
    const char *file;
    const char *caption;
};
QList<Picture> windowPictures();

} // namespace guide
