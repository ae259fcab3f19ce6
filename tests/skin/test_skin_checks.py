"""The skin generator's own guards: the region layout it writes, and the checks that stop the
build when an outline is wrong."""

import copy
import unittest

import design
import region
import skin
from paint import Box


def mask(rows):
    return [[c == "#" for c in row] for row in rows]


class RegionLayout(unittest.TestCase):
    def test_rectangles_take_the_systems_form(self):
        # A ring: equal rows merge into one band, a hole splits its band in two.
        m = mask(["......",
                  ".####.",
                  ".####.",
                  ".#..#.",
                  ".####.",
                  "......"])
        self.assertEqual(region.rectangles(m),
                         [(1, 1, 5, 3), (1, 3, 2, 4), (4, 3, 5, 4), (1, 4, 5, 5)])
        region.check_layout(region.rectangles(m))
        self.assertEqual(region.bounding_box(region.rectangles(m)), (1, 1, 5, 5))

    def test_layouts_the_system_would_change_are_refused(self):
        cases = {
            "out of order": [(0, 2, 4, 3), (0, 0, 4, 2)],
            "touching in a band": [(0, 0, 2, 1), (2, 0, 4, 1)],
            "overlapping bands": [(0, 0, 4, 2), (0, 1, 4, 3)],
            "bands that merge": [(0, 0, 4, 1), (0, 1, 4, 2)],
        }
        for name, rects in cases.items():
            with self.subTest(name), self.assertRaises(region.RegionError):
                region.check_layout(rects)


class FormChecks(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.main_mask = skin.mask_of(design.MAIN)

    def problems(self, form):
        m = skin.mask_of(form)
        return skin.check_form(form, m, region.rectangles(m), self.main_mask)

    def test_wrong_count_and_box_are_found(self):
        form = copy.copy(design.VOLTAGE)
        form.rects, form.bbox = 172, (3, 4, 262, 199)
        found = self.problems(form)
        self.assertTrue(any("173 rectangles, want 172" in p for p in found), found)
        self.assertTrue(any("bounding box" in p for p in found), found)

    def test_control_outside_the_outline_is_found(self):
        form = copy.copy(design.VOLTAGE)
        form.controls = dict(form.controls, stray=(4, 190, 40, 198))
        self.assertTrue(any("stray" in p for p in self.problems(form)))

    def test_closed_panel_showing_beside_the_main_window_is_found(self):
        form = copy.copy(design.ABOUT)
        form.home = (-10, 100)
        self.assertTrue(any("beside the main window" in p for p in self.problems(form)))

    def test_outline_reaching_past_its_box_is_found(self):
        form = copy.copy(design.ABOUT)
        form.outline = form.outline | Box(0, 100, 2, 110)
        self.assertTrue(any("bounding box (0," in p for p in self.problems(form)))


if __name__ == "__main__":
    unittest.main()
