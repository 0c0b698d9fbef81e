#!/usr/bin/env python3
"""Draws Beamtown's rank and reward icons into assets/icons/ (64 x 64 RGBA PNG).

Our own flat art, drawn from shapes: a rank is a badge in its group's colour with one to five
pips for its tier; rewards are a gem, a map, a saucer, a bolt and a cup. Run from the
repository root: python3 tools/make_icons.py
"""
import math
import os
import struct
import zlib

SIZE = 64
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "icons")


class Canvas:
    def __init__(self):
        self.px = [[(0, 0, 0, 0) for _ in range(SIZE)] for _ in range(SIZE)]

    def blend(self, x, y, colour, cover):
        if not (0 <= x < SIZE and 0 <= y < SIZE) or cover <= 0:
            return
        r, g, b, a = colour
        a = a * min(cover, 1.0)
        br, bg, bb, ba = self.px[y][x]
        out_a = a + ba * (1 - a / 255.0)
        if out_a <= 0:
            return
        mix = lambda s, d: (s * a + d * ba * (1 - a / 255.0)) / out_a
        self.px[y][x] = (mix(r, br), mix(g, bg), mix(b, bb), out_a)

    def shape(self, inside, colour):
        """Fills the points where inside(x, y) holds, 4 x 4 samples per pixel for soft edges."""
        for y in range(SIZE):
            for x in range(SIZE):
                hits = sum(inside(x + (i + 0.5) / 4, y + (j + 0.5) / 4) for i in range(4) for j in range(4))
                self.blend(x, y, colour, hits / 16.0)

    def circle(self, cx, cy, radius, colour):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius, colour)

    def polygon(self, points, colour):
        def inside(x, y):
            hit = False
            j = len(points) - 1
            for i in range(len(points)):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    hit = not hit
                j = i
            return hit
        self.shape(inside, colour)

    def rect(self, x0, y0, x1, y1, colour):
        self.shape(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, colour)

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        raw = b"".join(b"\x00" + bytes(int(round(c)) for p in row for c in p) for row in self.px)
        chunk = lambda tag, data: struct.pack(">I", len(data)) + tag + data + struct.pack(
            ">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def shade(colour, k):
    return tuple(min(255, c * k) for c in colour[:3]) + (255,)


GROUPS = [("bronze", (176, 110, 60)), ("silver", (170, 180, 195)), ("gold", (232, 188, 58)),
          ("platinum", (110, 200, 200)), ("diamond", (90, 150, 245)), ("master", (190, 80, 220))]


def rank_icon(group, tier):
    """tier 0 = V (one pip) ... 4 = I (five pips)."""
    c = Canvas()
    colour = GROUPS[group][1]
    badge = [(32, 4), (56, 14), (52, 44), (32, 60), (12, 44), (8, 14)]
    c.polygon(badge, shade(colour, 0.6))
    inner = [(32, 9), (51, 17), (48, 42), (32, 55), (16, 42), (13, 17)]
    c.polygon(inner, shade(colour, 1.0))
    c.polygon([(32, 14), (44, 20), (32, 26), (20, 20)], shade(colour, 1.35))
    pips = tier + 1
    for i in range(pips):
        x = 32 + (i - (pips - 1) / 2) * 7.5
        c.circle(x, 38, 3.0, (255, 255, 255, 235))
    if group == 5:
        c.polygon([(22, 50), (26, 44), (32, 49), (38, 44), (42, 50)], (255, 240, 160, 255))
    return c


def gem(c, cx, cy, s, colour=(80, 220, 200, 255)):
    c.polygon([(cx - s, cy - s * 0.3), (cx - s * 0.5, cy - s), (cx + s * 0.5, cy - s), (cx + s, cy - s * 0.3),
               (cx, cy + s)], shade(colour, 0.75))
    c.polygon([(cx - s * 0.5, cy - s * 0.3), (cx, cy - s * 0.9), (cx + s * 0.5, cy - s * 0.3), (cx, cy + s * 0.7)],
              shade(colour, 1.2))


def reward_icons():
    icons = {}
    c = Canvas(); gem(c, 32, 32, 24); icons["rewards/gems"] = c
    c = Canvas(); gem(c, 32, 34, 14); icons["rewards/gems_few"] = c
    c = Canvas(); gem(c, 22, 38, 13); gem(c, 42, 38, 13); gem(c, 32, 24, 14); icons["rewards/gems_pile"] = c
    c = Canvas(); gem(c, 32, 30, 26, (240, 90, 150, 255)); icons["rewards/gems_jackpot"] = c
    c = Canvas()  # map: a folded sheet with a route
    c.polygon([(6, 14), (24, 8), (40, 14), (58, 8), (58, 52), (40, 58), (24, 52), (6, 58)], (120, 190, 110, 255))
    c.polygon([(24, 8), (40, 14), (40, 58), (24, 52)], (95, 160, 90, 255))
    for i in range(6):
        c.circle(14 + i * 7, 42 - 4 * math.sin(i), 2.2, (250, 240, 200, 255))
    c.circle(50, 22, 5, (230, 70, 60, 255))
    icons["rewards/map"] = c
    c = Canvas()  # saucer
    c.circle(32, 28, 12, (150, 220, 255, 230))
    c.shape(lambda x, y: ((x - 32) / 28) ** 2 + ((y - 36) / 9) ** 2 <= 1, (160, 165, 180, 255))
    for i in range(5):
        c.circle(14 + i * 9, 37, 2.2, (255, 230, 90, 255))
    c.polygon([(24, 44), (40, 44), (48, 62), (16, 62)], (255, 250, 180, 90))
    icons["rewards/skin"] = c
    c = Canvas()  # bolt
    c.polygon([(36, 4), (14, 36), (30, 36), (24, 60), (50, 24), (34, 24), (42, 4)], (255, 200, 40, 255))
    icons["rewards/boosters"] = c
    c = Canvas()  # cup
    c.polygon([(16, 8), (48, 8), (44, 30), (32, 38), (20, 30)], (240, 190, 50, 255))
    c.rect(29, 36, 35, 48, (210, 160, 40, 255))
    c.rect(20, 48, 44, 56, (170, 120, 40, 255))
    c.shape(lambda x, y: 6 <= x <= 17 and 10 <= y <= 24 and ((x - 14) ** 2 + (y - 17) ** 2 >= 16), (240, 190, 50, 255))
    c.shape(lambda x, y: 47 <= x <= 58 and 10 <= y <= 24 and ((x - 50) ** 2 + (y - 17) ** 2 >= 16), (240, 190, 50, 255))
    icons["rewards/tournament"] = c
    return icons


def booster_icons():
    icons = {}
    c = Canvas()
    c.circle(32, 32, 28, (40, 120, 220, 255))
    for dx in (-10, 4):
        c.polygon([(20 + dx, 16), (36 + dx, 32), (20 + dx, 48), (26 + dx, 32)], (255, 255, 255, 255))
    icons["boosters/speed"] = c
    c = Canvas()
    c.circle(32, 32, 28, (60, 170, 80, 255))
    c.polygon([(32, 10), (46, 26), (36, 26), (36, 38), (28, 38), (28, 26), (18, 26)], (255, 255, 255, 255))
    c.rect(18, 44, 46, 52, (255, 255, 255, 255))
    icons["boosters/size"] = c
    c = Canvas()
    c.circle(32, 32, 28, (210, 60, 60, 255))
    c.rect(29, 8, 35, 56, (255, 230, 230, 255))
    c.circle(32, 32, 9, (255, 255, 255, 255))
    icons["boosters/laser"] = c
    return icons


def main():
    for g, (name, _) in enumerate(GROUPS):
        for tier in range(5):
            rank_icon(g, tier).save(os.path.join(ROOT, "ranks", "%s_%d.png" % (name, 5 - tier)))
    for rel, canvas in {**reward_icons(), **booster_icons()}.items():
        canvas.save(os.path.join(ROOT, rel + ".png"))


if __name__ == "__main__":
    main()
