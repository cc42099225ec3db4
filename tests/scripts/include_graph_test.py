#!/usr/bin/env python3
"""The include-graph check catches a child that includes its screen and a lower folder
that reaches into play/, and passes a tree that keeps the rules."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "include_graph.py")


def check(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(text)
        run = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
        return run.returncode, run.stdout


SOUND = {
    "game/Tags.h": "",
    "game/play/GameScene.h": '#include "game/Tags.h"\n',
    "game/play/GameScene.cpp": '#include "game/play/GameScene.h"\n#include "game/play/FooterLayer.h"\n',
    "game/play/FooterLayer.h": "",
    "game/play/FooterLayer.cpp": '#include "game/app/Screens.h"\n#include "game/ui/MenuButton.h"\n',
    "game/app/Screens.h": "",
    "game/app/Screens.cpp": '#include "game/play/GameScene.h"\n',
    "game/ui/MenuButton.h": '#include "game/text/Strings.h"\n',
    "game/text/Strings.h": "",
    "game/stage/MainLayer.cpp": '#include "game/Tags.h"\n#include "game/ui/MenuButton.h"\n',
}


class IncludeGraphTest(unittest.TestCase):
    def test_a_tree_that_keeps_the_rules_passes(self):
        code, out = check(SOUND)
        self.assertEqual(code, 0, out)

    def test_breaches_fail_and_are_named(self):
        cases = {
            "game/play/FooterLayer.cpp": ('#include "game/play/GameScene.h"\n', "cycle: play/FooterLayer <-> play/GameScene"),
            "game/stage/MainLayer.cpp": ('#include "game/play/FooterLayer.h"\n', "upward: stage/MainLayer includes play/FooterLayer"),
            "game/ui/MenuButton.cpp": ('#include "game/play/GameScene.h"\n', "upward: ui/MenuButton includes play/GameScene"),
            "game/app/LoadingScene.cpp": ('#include "game/play/GameScene.h"\n', "upward: app/LoadingScene includes play/GameScene"),
            "game/records/RecordScene.cpp": ('#include "game/play/Config.h"\n', "upward: records/RecordScene includes play/Config"),
            "game/text/Strings.cpp": ('#include "game/ui/MenuButton.h"\n', "lowest: text/Strings includes ui/MenuButton"),
        }
        for path, (text, expected) in cases.items():
            with self.subTest(path=path):
                tree = dict(SOUND)
                tree[path] = tree.get(path, "") + text
                code, out = check(tree)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)


if __name__ == "__main__":
    unittest.main()
