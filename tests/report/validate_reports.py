#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Ostrel
# SPDX-License-Identifier: GPL-3.0-or-later
"""Validates scan reports against the report schema: validate_reports.py SCHEMA REPORT...

Prints every way a report breaks the schema, and exits 1 when any does. Uses Debian's
python3-jsonschema.
"""
import json
import sys

import jsonschema


def main(schema_path, report_paths):
    with open(schema_path, encoding="utf-8") as schema_file:
        schema = json.load(schema_file)
    validator_class = jsonschema.validators.validator_for(schema)
    validator_class.check_schema(schema)
    validator = validator_class(schema, format_checker=validator_class.FORMAT_CHECKER)
    broken = 0
    for path in report_paths:
        with open(path, encoding="utf-8") as report_file:
            report = json.load(report_file)
        for error in sorted(validator.iter_errors(report), key=lambda e: list(e.path)):
            where = "/".join(str(part) for part in error.absolute_path)
            print(f"{path}: /{where}: {error.message}", file=sys.stderr)
            broken += 1
    return 1 if broken else 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2:]))
