#!/usr/bin/env python3
"""tavra-cli's machine formats on the sample timetable, read as other programs read them:
json and jsonl against the schema in docs/schema (python3-jsonschema), csv with Python's csv
module, ics with python3-icalendar.

Usage: machine_formats.py TAVRA_CLI SCHEMA_DIR"""
import csv
import datetime
import http.server
import io
import json
import os
import subprocess
import sys
import tempfile
import threading
import unittest

import icalendar
import jsonschema

CLI, SCHEMA_DIR = sys.argv[1], sys.argv[2]


def run(*args, env=None):
    done = subprocess.run([CLI, *args], capture_output=True, env=env, timeout=60)
    if done.returncode != 0:
        raise AssertionError(f"{args}: status {done.returncode}: {done.stderr.decode()}")
    return done.stdout.decode()


def validator(name):
    schemas = {}
    for file in os.listdir(SCHEMA_DIR):
        with open(os.path.join(SCHEMA_DIR, file)) as f:
            schema = json.load(f)
        schemas[schema["$id"]] = schema
    base = "https://tavra.example/schema/"
    resolver = jsonschema.RefResolver(base, schemas[base + name], store=schemas)
    return jsonschema.Draft202012Validator(schemas[base + name], resolver=resolver)


class UpdateServer(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = b"20990101\n"
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class MachineFormats(unittest.TestCase):
    def test_every_command_validates_against_the_schema(self):
        server = http.server.HTTPServer(("127.0.0.1", 0), UpdateServer)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        address = f"http://127.0.0.1:{server.server_port}"
        env = dict(os.environ, XDG_CONFIG_HOME=tempfile.mkdtemp())
        runs = [
            ["between", "北京", "上海", "stops", "2", "version"],
            ["between", "bjn", "shh", "--classes", "G", "--depart-after", "08:00",
             "--sort", "-price", "--columns", "train,depart"],
            ["between", "石家庄", "上海虹桥", "--transfer", "南京"],
            ["between", "北京", "上海", "--city"],
            ["between", "北京", "北京"],
            ["train", "G1", "station", "上海虹桥", "--arrive-before", "09:00", "stops", "1"],
            ["transfers", "石家庄", "上海虹桥", "stations", "bj", "stations", "北京"],
            ["--update-server", address, "update-check"],
            ["connections", "北京", "上海", "--city", "--classes", "G", "--depart-after", "08:00",
             "--sort", "price", "--limit", "5"],
            ["connections", "杨村", "乌鲁木齐", "--max-changes", "0", "--include-direct"],
        ]
        whole, single = validator("run.schema.json"), validator("result.schema.json")
        commands = set()
        for args in runs:
            document = json.loads(run("--format", "json", *args, env=env))
            whole.validate(document)
            commands |= {result["command"] for result in document}
            lines = run("--format", "jsonl", *args, env=env).splitlines()
            self.assertEqual([json.loads(line) for line in lines], document)
            for line in lines:
                single.validate(json.loads(line))
        self.assertEqual(commands, {"between", "train", "station", "stops", "transfers",
                                    "stations", "version", "update-check", "connections"})
        server.shutdown()
        server.server_close()
        # A line across midnight: the arrival's day and the whole running time.
        night = json.loads(run("--format", "json", "between", "北京", "上海"))[0]["lines"][0]
        self.assertEqual((night["depart"], night["arrive"], night["days"]), ("11:55", "06:57", 1))
        self.assertEqual(night["minutes"], 19 * 60 + 2)

    def test_csv_has_one_header_and_the_list_trimmed(self):
        tsv = run("--format", "tsv", "station", "上海虹桥").splitlines()
        rows = list(csv.reader(io.StringIO(run("--format", "csv", "station", "上海虹桥"),
                                           newline="")))
        self.assertEqual(rows[0][:5], ["train", "from", "depart", "to", "arrive"])
        self.assertEqual(rows[1:], [[f.strip() for f in line.split("\t")] for line in tsv[:-1]])
        self.assertEqual(tsv[-1], f"共:{len(rows) - 1}")
        picked = list(csv.reader(io.StringIO(run(
            "--format", "csv", "between", "北京", "上海", "--columns", "train,硬卧上中下"))))
        self.assertEqual(picked[0], ["train", "hardSleeper"])
        self.assertIn(["T109", "304.5/315.5/325.5"], picked)

    def test_ics_events_in_beijing_time(self):
        text = run("--format", "ics", "--date", "2025-12-31", "between", "北京", "上海",
                   "train", "G1")
        calendar = icalendar.Calendar.from_ical(text)
        self.assertEqual(calendar.walk("VTIMEZONE")[0]["TZID"], "Asia/Shanghai")
        events = {str(e["SUMMARY"]): e for e in calendar.walk("VEVENT")}
        self.assertEqual(len(events), 4)  # three trains between, and G1
        beijing = datetime.timezone(datetime.timedelta(hours=8))
        night = events["1461 北京→上海"]
        self.assertEqual(night["DTSTART"].dt.replace(tzinfo=beijing),
                         datetime.datetime(2025, 12, 31, 11, 55, tzinfo=beijing))
        self.assertEqual(night["DTEND"].dt.replace(tzinfo=beijing),  # the next year's first day
                         datetime.datetime(2026, 1, 1, 6, 57, tzinfo=beijing))
        self.assertEqual(night["DTSTART"].params["TZID"], "Asia/Shanghai")
        self.assertIn("硬座 156.5", str(events["1461 北京→上海"]["DESCRIPTION"]))
        g1 = events["G1 北京南→上海虹桥"]
        self.assertEqual((g1["DTSTART"].dt.hour, g1["DTEND"].dt.hour, g1["DTEND"].dt.minute),
                         (9, 13, 28))


    # A G-train journey whose second leg leaves after midnight (徐州东 03:05), and others.
    JOURNEYS = ["connections", "北京南", "上海虹桥", "--classes", "G", "--depart-after", "19:00"]

    def test_connections_csv_one_record_per_leg_with_its_journey(self):
        asked = ["connections", "天津", "乌鲁木齐"]  # journeys of two changes: waits "63,78"
        journeys = json.loads(run("--format", "json", *asked))[0]["journeys"]
        rows = list(csv.reader(io.StringIO(run("--format", "csv", *asked), newline="")))
        header, records = rows[0], [dict(zip(rows[0], r)) for r in rows[1:]]
        self.assertEqual(header[:3], ["journey", "train", "from"])
        self.assertTrue(all(len(r) == len(header) for r in rows))
        self.assertEqual(len(records), sum(len(j["legs"]) for j in journeys))
        legs = iter(records)
        for n, j in enumerate(journeys, 1):
            for k, leg in enumerate(j["legs"]):
                r = next(legs)
                self.assertEqual((r["journey"], r["train"], r["from"], r["depart"]),
                                 (str(n), leg["train"], leg["from"], leg["depart"]))
                self.assertEqual(r["wait"], str(j["waits"][k - 1]) if k else "")
                self.assertEqual(
                    [r["journeyDepart"], r["journeyArrive"], r["journeyDays"],
                     r["journeyMinutes"], r["journeyChanges"], r["journeyWaits"],
                     float(r["journeyLowest"])],
                    [j["depart"], j["arrive"], str(j["days"]), str(j["minutes"]),
                     str(j["changes"]), ",".join(map(str, j["waits"])), j["lowestFare"]])

    def test_connections_ics_each_leg_on_the_day_it_is_boarded(self):
        journeys = json.loads(run("--format", "json", *self.JOURNEYS))[0]["journeys"]
        calendar = icalendar.Calendar.from_ical(
            run("--format", "ics", "--date", "2025-12-31", *self.JOURNEYS))
        events = {str(e["DESCRIPTION"]).split(";")[0]: e for e in calendar.walk("VEVENT")}
        self.assertEqual(len(events), sum(len(j["legs"]) for j in journeys))
        after_midnight = 0
        for n, j in enumerate(journeys, 1):
            hours, minutes = map(int, j["depart"].split(":"))
            at = datetime.datetime(2025, 12, 31, hours, minutes)
            for k, leg in enumerate(j["legs"]):
                key = f"journey {n}, leg {k + 1} of {len(j['legs'])}"
                if k:
                    key += f", {j['waits'][k - 1]} min change"
                    at += datetime.timedelta(minutes=j["waits"][k - 1])
                event = events[key]
                self.assertEqual(str(event["SUMMARY"]), f"{leg['train']} {leg['from']}→{leg['to']}")
                self.assertEqual(event["DTSTART"].dt.replace(tzinfo=None), at)
                self.assertEqual(event["DTSTART"].params["TZID"], "Asia/Shanghai")
                after_midnight += at.date() > datetime.date(2025, 12, 31)
                at += datetime.timedelta(minutes=leg["minutes"])
                self.assertEqual(event["DTEND"].dt.replace(tzinfo=None), at)
        self.assertGreater(after_midnight, 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
