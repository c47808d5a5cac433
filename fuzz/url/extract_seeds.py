#!/usr/bin/env python3
"""Writes every input of urltestdata.json as one seed file for the URL fuzzer."""
import json
import os
import sys

data_file, out_dir = sys.argv[1], sys.argv[2]
os.makedirs(out_dir, exist_ok=True)
with open(data_file, encoding="utf-8") as f:
    tests = json.load(f)
count = 0
for test in tests:
    if not isinstance(test, dict):
        continue
    seed = test["input"].encode("utf-8", "surrogatepass")
    with open(os.path.join(out_dir, "seed-%04d" % count), "wb") as out:
        out.write(seed)
    count += 1
