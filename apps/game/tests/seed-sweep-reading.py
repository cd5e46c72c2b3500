"""seed-sweep's reading of one run's log, on made-up logs: the stuck warnings of a unit whose
name holds a space are counted per wave, an endless stage that plays a wave again counts
apart, a third warning in one wave breaks the rule, and an [Error] line breaks it too.

  seed-sweep-reading.py <seed-sweep>
"""
import importlib.machinery
import importlib.util
import os
import sys
import tempfile


def load(path):
    loader = importlib.machinery.SourceFileLoader("seed_sweep", path)
    spec = importlib.util.spec_from_loader("seed_sweep", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


def stuck(name, x, mission, wave):
    return f"[Warning] 检测到卡死 {name} pos:({x:.2f}, -0.00, 16.00) mission:{mission} wave:{wave}"


def run(sweep, mode, lines):
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "log"), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        return sweep.Run(folder, 1, mode, 0)


def main():
    sweep = load(sys.argv[1])
    failures = []

    def expect(what, ok):
        if not ok:
            failures.append(what)

    scene = "[Log] StartLoadScene:scenes/Mission3.corvex"
    boss = "Monster_Armoured Boss73"
    twice = run(sweep, "box-shoot", [scene, stuck(boss, -6, 3, 3), stuck(boss, 0, 3, 3)])
    expect("two warnings are read", twice.stuck == 2)
    expect("two warnings in a wave keep the rule", not any("stuck" in b for b in twice.broken))

    thrice = run(sweep, "box-shoot", [scene] + [stuck(boss, x, 3, 3) for x in (-6, 0, 6)])
    expect("a third warning in one wave breaks the rule",
           any(f"{boss} reported stuck 3 times in mission 3 wave 3" in b for b in thrice.broken))

    # The endless run plays wave 2 at stages 2 and 4 in one scene: two waves, two warnings each.
    bandit = "Monster_隐身匪徒7"
    stages = [scene]
    for stage in (2, 4):
        stages += [f"[Log] stage {stage} wave:2", stuck(bandit, -0.8, 1000, 2), stuck(bandit, 0.8, 1000, 2)]
    endless = run(sweep, "box-shoot", stages)
    expect("the endless warnings are read", endless.stuck == 4)
    expect("a wave played again counts apart", endless.stuck_worst and endless.stuck_worst[0] == 2)

    errors = run(sweep, "box-shoot", [scene, "[Error] game: something broke"])
    expect("an error line breaks the rule", any("1 [Error] lines" in b for b in errors.broken))

    for what in failures:
        print("seed-sweep-reading: FAILED:", what)
    if not failures:
        print("seed-sweep-reading: every case holds")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
