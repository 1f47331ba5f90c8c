// A header of the report.
