"""Window outlines as region data: a pixel mask turned into the rectangles of the region's own
canonical form (horizontal bands, touching rectangles merged, equal neighbouring bands merged),
so that the count stored is the count GetRegionData answers after ExtCreateRegion."""


class RegionError(Exception):
    pass


def row_spans(mask_row):
    """[left, right) runs of set pixels in one row."""
    spans, start = [], None
    for x, inside in enumerate(mask_row):
        if inside and start is None:
            start = x
        elif not inside and start is not None:
            spans.append((start, x))
            start = None
    if start is not None:
        spans.append((start, len(mask_row)))
    return spans


def rectangles(mask):
    """Canonical rectangles of a mask (rows of booleans), sorted by top, then left."""
    rects, band_top, band_spans = [], 0, None
    for y, row in enumerate(mask + [[False] * len(mask[0])]):
        spans = row_spans(row)
        if spans != band_spans:
            if band_spans:
                rects += [(l, band_top, r, y) for l, r in band_spans]
            band_top, band_spans = y, spans
    return rects


def bounding_box(rects):
    return (min(r[0] for r in rects), min(r[1] for r in rects),
            max(r[2] for r in rects), max(r[3] for r in rects))


def check_layout(rects):
    """Sorted by top then left; bands do not overlap vertically; rectangles of a band are apart;
    touching bands differ (else the system merges them and the count changes)."""
    for a, b in zip(rects, rects[1:]):
        if (a[1], a[0]) >= (b[1], b[0]):
            raise RegionError("rectangles out of order at %r, %r" % (a, b))
        same_band = (a[1], a[3]) == (b[1], b[3])
        if same_band and a[2] >= b[0]:
            raise RegionError("rectangles of one band touch or overlap: %r, %r" % (a, b))
        if not same_band and b[1] < a[3]:
            raise RegionError("bands overlap: %r, %r" % (a, b))
    bands = {}
    for l, t, r, b in rects:
        bands.setdefault((t, b), []).append((l, r))
    keys = sorted(bands)
    for upper, lower in zip(keys, keys[1:]):
        if upper[1] == lower[0] and bands[upper] == bands[lower]:
            raise RegionError("bands %r and %r would merge" % (upper, lower))


def covers(mask, rect):
    """True when every pixel of rect [l, t, r, b) is inside the mask."""
    l, t, r, b = rect
    return all(mask[y][x] for y in range(t, b) for x in range(l, r))
