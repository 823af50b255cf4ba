// Bitmap operations shared by the toolkit's elements.
#pragma once

struct BITMAP;

namespace GfxUtils {

// Mixes src, tiled from dst's top-left corner, into dst in place: trans is src's share in
// percent (0 leaves dst as it was, 100 replaces it by the tile). Both bitmaps must have the
// current colour depth. A null or empty bitmap on either side changes nothing. Runs over every
// pixel, so callers use it when they rebuild a buffer, not per frame.
void transparentBlit(BITMAP* src, BITMAP* dst, int trans);

}  // namespace GfxUtils
