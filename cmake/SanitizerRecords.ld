/* Gathers the records the sanitizers' instrumentation keeps for each
   check and each global (compiler-local data: section names with a ".L"
   label, given one section each by -fdata-sections) into one section of
   their own, after the program's data. They hold no pointer to anything
   the program allocates; the test main leaves them out of the ranges the
   leak check scans in every forked test (tens of megabytes otherwise). */
SECTIONS
{
  .sanitizer_records : {
    PROVIDE_HIDDEN(__brevano_sanitizer_records_begin = .);
    *(.data..L* .data.rel..L* .data.rel.local..L*)
    PROVIDE_HIDDEN(__brevano_sanitizer_records_end = .);
  }
}
INSERT AFTER .data;
