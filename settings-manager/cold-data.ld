/* The read-only data of the dialogs (their pictures, texts and type
   information), which an idle server never reads, placed after the rest:
   the kernel maps read-only data in 64 KB pieces around each page read, so
   the dialogs' pictures no longer sit among the data a server reads at
   start and stay out of its memory. */
SECTIONS
{
  .rodata.dialogs : {
    *libquor_video_info.a:*(.rodata .rodata.*)
    *libquor_settings_dialog.a:*(.rodata .rodata.*)
  }
}
INSERT AFTER .rodata;
