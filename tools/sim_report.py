#!/usr/bin/env python3
"""Plots of a balancing study: reads DIR/rounds.csv and DIR/summary.json (written by
`beamtown simulate`) and writes PNG figures and DIR/report.html beside them.

Usage: sim_report.py DIR
Exit codes: 0 written, 1 unreadable input, 77 matplotlib is not installed.
"""
import csv
import html
import json
import os
import statistics
import sys

SKIP = 77


def load_rows(folder):
    with open(os.path.join(folder, "rounds.csv"), newline="") as f:
        rows = list(csv.DictReader(f))
    for row in rows:
        for key in ("job", "round", "map_level", "difficulty", "bots", "place", "score", "kills", "deaths",
                    "bot_kills", "bot_on_bot_kills", "player_level"):
            row[key] = int(row[key])
        for key in ("step_s", "bot_idle_max_s", "sim_s", "wall_s"):
            row[key] = float(row[key])
        row["career"] = int(row["career"]) if row["career"] != "" else None
        row["size_by_time"] = [int(v) for v in row["size_by_time"].split(";") if v]
        row["score_by_time"] = [int(v) for v in row["score_by_time"].split(";") if v]
        row["bot_idle_s"] = [float(v) for v in row["bot_idle_s"].split(";") if v]
        row["abducted"] = {k: int(v) for k, v in (p.rsplit(":", 1) for p in row["abducted"].split(";") if p)}
    return rows


def quantile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, max(0, int(round(share * (len(ordered) - 1)))))]


def plot_places(plt, rounds, path):
    by_row = {}
    for r in rounds:
        by_row.setdefault(r["difficulty"], []).append(r["place"])
    rows = sorted(by_row)
    worst = max(max(p) for p in by_row.values())
    fig, ax = plt.subplots(figsize=(8, 4.5))
    bottoms = [0.0] * len(rows)
    cmap = plt.get_cmap("viridis")
    for place in range(1, worst + 1):
        shares = [by_row[row].count(place) / len(by_row[row]) for row in rows]
        ax.bar([str(r) for r in rows], shares, bottom=bottoms, color=cmap((place - 1) / max(1, worst - 1)),
               label=f"place {place}")
        bottoms = [b + s for b, s in zip(bottoms, shares)]
    for i, row in enumerate(rows):
        win = by_row[row].count(1) / len(by_row[row])
        ax.text(i, 1.02, f"{win:.0%}", ha="center", fontsize=9)
    ax.set_ylim(0, 1.1)
    ax.set_xlabel("difficulty row (win rate above each bar)")
    ax.set_ylabel("share of rounds")
    ax.set_title("The autopilot's place by difficulty row")
    ax.legend(fontsize=7, ncol=2, loc="upper left", bbox_to_anchor=(1.0, 1.0))
    fig.tight_layout()
    fig.savefig(path, dpi=100)
    plt.close(fig)


def plot_timeline(plt, rounds, path):
    fig, axes = plt.subplots(1, 2, figsize=(11, 4.5))
    by_map = {}
    for r in rounds:
        by_map.setdefault(r["map_level"], []).append(r)
    for level in sorted(by_map):
        group = by_map[level]
        step = group[0]["step_s"] or 10.0
        for ax, key in zip(axes, ("size_by_time", "score_by_time")):
            length = max(len(r[key]) for r in group)
            times, mid, low, high = [], [], [], []
            for i in range(length):
                values = [r[key][i] for r in group if len(r[key]) > i]
                if len(values) < max(1, len(group) // 2):
                    break  # fewer than half the rounds last this long
                times.append(i * step)
                mid.append(statistics.median(values))
                low.append(quantile(values, 0.25))
                high.append(quantile(values, 0.75))
            line, = ax.plot(times, mid, label=f"map level {level}")
            ax.fill_between(times, low, high, color=line.get_color(), alpha=0.15)
    axes[0].set_title("Size level over round time (median, quartiles)")
    axes[0].set_ylabel("size level")
    axes[1].set_title("Score over round time (median, quartiles)")
    axes[1].set_ylabel("score")
    for ax in axes:
        ax.set_xlabel("round time [s]")
        ax.grid(alpha=0.3)
    axes[1].legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(path, dpi=100)
    plt.close(fig)


def plot_abductions(plt, rounds, path):
    totals = {}
    for r in rounds:
        for kind, count in r["abducted"].items():
            totals[kind] = totals.get(kind, 0) + count
    kinds = sorted(totals, key=totals.get)
    fig, ax = plt.subplots(figsize=(7, 4))
    ax.barh(kinds, [totals[k] / len(rounds) for k in kinds], color="tab:green")
    ax.set_xlabel("abductions per round (mean)")
    ax.set_title("What the autopilot abducts")
    fig.tight_layout()
    fig.savefig(path, dpi=100)
    plt.close(fig)


def plot_bots(plt, rounds, path):
    idle = [v for r in rounds for v in r["bot_idle_s"]]
    kills = [r["bot_on_bot_kills"] for r in rounds]
    fig, axes = plt.subplots(1, 2, figsize=(11, 4))
    axes[0].hist(idle, bins=30, color="tab:orange")
    axes[0].set_yscale("log")
    axes[0].set_xlabel("a bot's longest idle span in a round [s]")
    axes[0].set_ylabel("bots")
    axes[0].set_title(f"Bots' idle time (median {statistics.median(idle):.2f} s)" if idle else "Bots' idle time")
    top = max(kills) if kills else 0
    axes[1].hist(kills, bins=range(0, top + 2), align="left", color="tab:red")
    axes[1].set_xlabel("saucers the bots took from one another in a round")
    axes[1].set_ylabel("rounds")
    axes[1].set_title(f"Bot-on-bot kills (mean {statistics.mean(kills):.2f})" if kills else "Bot-on-bot kills")
    fig.tight_layout()
    fig.savefig(path, dpi=100)
    plt.close(fig)


def plot_careers(plt, career_rows, summary, path):
    fig, axes = plt.subplots(1, 2, figsize=(11, 4.5))
    by_career = {}
    for r in career_rows:
        by_career.setdefault(r["career"], []).append(r)
    for career in sorted(by_career):
        played = sorted(by_career[career], key=lambda r: r["round"])
        axes[0].plot([r["round"] for r in played], [r["player_level"] for r in played], alpha=0.7, lw=1)
    axes[0].set_xlabel("round")
    axes[0].set_ylabel("rank level (0 = BRONZE V)")
    axes[0].set_title(f"Rank level after each round ({len(by_career)} careers)")
    axes[0].grid(alpha=0.3)
    groups = [g for g in summary.get("careers", {}).get("rank_groups", []) if g.get("from_level", 0) > 0]
    detail = summary.get("careers", {}).get("by_career", [])
    data, labels = [], []
    for g in groups:
        reached = [c["rounds_to_group"][g["group"]] for c in detail if g["group"] in c["rounds_to_group"]]
        data.append(reached or [float("nan")])
        labels.append(f"{g['group']}\n{len(reached)}/{g['careers']}")
    if data:
        axes[1].boxplot(data, labels=labels, showfliers=True)
    axes[1].set_ylabel("rounds to reach")
    axes[1].set_title("Rounds to reach each rank group (careers that did)")
    axes[1].grid(alpha=0.3, axis="y")
    fig.tight_layout()
    fig.savefig(path, dpi=100)
    plt.close(fig)


def win_table(summary):
    lines = []
    for part, title in (("independent", "Independent rounds"), ("career_rounds", "Career rounds")):
        figures = summary.get(part)
        if not figures:
            continue
        cells = "".join(f"<tr><td>{r['difficulty']}</td><td>{r['rounds']}</td><td>{r['win_rate']:.0%}</td>"
                        f"<td>{r['mean_score']:.0f}</td></tr>" for r in figures["by_difficulty"])
        lines.append(f"<h3>{title}</h3><table><tr><th>difficulty row</th><th>rounds</th><th>win rate</th>"
                     f"<th>mean score</th></tr>{cells}</table>")
    careers = summary.get("careers")
    if careers:
        cells = "".join(f"<tr><td>{g['group']}</td><td>{g['careers_reached']}/{g['careers']}</td>"
                        f"<td>{g.get('min', '-')}</td><td>{g.get('median', '-')}</td><td>{g.get('max', '-')}</td></tr>"
                        for g in careers["rank_groups"])
        lines.append("<h3>Careers: rounds to reach each rank group</h3><table><tr><th>group</th><th>reached</th>"
                     f"<th>min</th><th>median</th><th>max</th></tr>{cells}</table>")
    return "\n".join(lines)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 1
    folder = argv[1]
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print("sim_report: matplotlib is not installed (Debian: python3-matplotlib); no plots made", file=sys.stderr)
        return SKIP
    try:
        rows = load_rows(folder)
        with open(os.path.join(folder, "summary.json")) as f:
            summary = json.load(f)
    except (OSError, ValueError, KeyError) as fault:
        print(f"sim_report: cannot read the study in {folder}: {fault}", file=sys.stderr)
        return 1
    rounds = [r for r in rows if r["career"] is None]
    careers = [r for r in rows if r["career"] is not None]
    figures = []
    played = rounds or careers
    if played:
        plot_places(plt, played, os.path.join(folder, "places.png"))
        plot_timeline(plt, played, os.path.join(folder, "timeline.png"))
        plot_abductions(plt, played, os.path.join(folder, "abductions.png"))
        plot_bots(plt, played, os.path.join(folder, "bots.png"))
        figures += ["places.png", "timeline.png", "abductions.png", "bots.png"]
    if careers:
        plot_careers(plt, careers, summary, os.path.join(folder, "careers.png"))
        figures.append("careers.png")
    images = "\n".join(f'<p><img src="{name}" alt="{name}"></p>' for name in figures)
    page = f"""<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Beamtown balancing study</title>
<style>body{{font-family:sans-serif;max-width:1150px;margin:2em auto}}table{{border-collapse:collapse}}
td,th{{border:1px solid #ccc;padding:2px 8px;text-align:right}}img{{max-width:100%}}</style></head>
<body><h1>Beamtown balancing study</h1>
<p>{html.escape(summary.get("text", ""))}</p>
{win_table(summary)}
{images}
<p>Rows: <a href="rounds.csv">rounds.csv</a>; aggregates: <a href="summary.json">summary.json</a>.</p>
</body></html>
"""
    with open(os.path.join(folder, "report.html"), "w") as f:
        f.write(page)
    print(f"sim_report: wrote {os.path.join(folder, 'report.html')} with {len(figures)} figures")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
