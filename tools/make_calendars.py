"""Makes the payroll's starter calendars from Hungary's public holidays and moved working days.

usage: make_calendars.py > data/starter/payroll/calendars.toml

For a further year, add its line to MOVED_DAYS.
"""
from calendar import monthrange
from datetime import date, timedelta

FIXED_HOLIDAYS = ["01-01", "03-15", "05-01", "08-20", "10-23", "11-01", "12-25", "12-26"]
FIRST_YEAR_OF_GOOD_FRIDAY = 2017

# Each day off, with the Saturday that is worked for it.
MOVED_DAYS = {
    2016: {"03-14": "03-05", "10-31": "10-15"},
    2017: {},
    2018: {"03-16": "03-10", "04-30": "04-21", "10-22": "10-13", "11-02": "11-10", "12-24": "12-01",
           "12-31": "12-15"},
    2019: {"08-19": "08-10", "12-24": "12-07", "12-27": "12-14"},
    2020: {"08-21": "08-29", "12-24": "12-12"},
    2021: {"12-24": "12-11"},
    2022: {"03-14": "03-26", "10-31": "10-15"},
    2023: {},
    2024: {"08-19": "08-03", "12-24": "12-07", "12-27": "12-14"},
    2025: {"05-02": "05-17", "10-24": "10-18", "12-24": "12-13"},
    2026: {"01-02": "01-10", "08-21": "08-08", "12-24": "12-12"},
    2027: {},
}


def easter_sunday(year):
    """Gauss's rule, with the constants of the years 1900 to 2099."""
    to_full_moon = (19 * (year % 19) + 24) % 30
    to_sunday = (2 * (year % 4) + 4 * (year % 7) + 6 * to_full_moon + 5) % 7
    week_too_late = to_sunday == 6 and to_full_moon >= 28
    return date(year, 3, 22) + timedelta(to_full_moon + to_sunday - 7 * week_too_late)


def holidays(year):
    from_easter = [1, 50] + [-2] * (year >= FIRST_YEAR_OF_GOOD_FRIDAY)
    return FIXED_HOLIDAYS + [f"{easter_sunday(year) + timedelta(days):%m-%d}" for days in from_easter]


def day_code(day):
    name, moved = f"{day:%m-%d}", MOVED_DAYS[day.year]
    if name in moved.values():
        return "s"
    if day.isoweekday() >= 6 or name in moved:
        return "-"
    return "F" if name in holidays(day.year) else "."


def month_row(year, month):
    codes = "".join(day_code(date(year, month, day + 1)) for day in range(monthrange(year, month)[1]))
    return f'  ["{codes}", {codes.count(".") + codes.count("s")}, {codes.count("F")}, {len(codes)}],'


def main():
    print('# Made by tools/make_calendars.py.\nfields = ["ho", "munkanap", "unnep", "naptari"]')
    for year in MOVED_DAYS:
        rows = [month_row(year, month) for month in range(1, 13)]
        print("", "[[tables]]", f'table = "ev{year % 100}"', "rows = [", *rows, "]", sep="\n")


if __name__ == "__main__":
    main()
