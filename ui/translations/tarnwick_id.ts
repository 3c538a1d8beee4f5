<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID">
<context>
    <name>FileErrorText</name>
    <message>
        <source>Output file is the input file</source>
        <translation>Berkas keluaran sama dengan berkas masukan</translation>
    </message>
    <message>
        <source>Not a disc image file (a pipe or a character device)</source>
        <translation>Bukan berkas image cakram (pipa atau perangkat karakter)</translation>
    </message>
    <message>
        <source>Unexpected failure</source>
        <translation>Kegagalan tak terduga</translation>
    </message>
    <message>
        <source>Not a cue sheet or TOC file this tool can read</source>
        <translation>Bukan berkas cue atau TOC yang dapat dibaca alat ini</translation>
    </message>
    <message>
        <source>Unknown track mode in the cue sheet or TOC file</source>
        <translation>Mode trek tidak dikenal dalam berkas cue atau TOC</translation>
    </message>
    <message>
        <source>Bad time or number in the cue sheet or TOC file</source>
        <translation>Waktu atau angka salah dalam berkas cue atau TOC</translation>
    </message>
    <message>
        <source>Mode 2 track stored in a form this tool can&apos;t scan</source>
        <translation>Trek Mode 2 disimpan dalam bentuk yang tidak dapat dipindai alat ini</translation>
    </message>
    <message>
        <source>No CD drive found</source>
        <translation>Tidak ditemukan drive CD</translation>
    </message>
    <message>
        <source>Not a CD drive</source>
        <translation>Bukan drive CD</translation>
    </message>
    <message>
        <source>No disc in the drive</source>
        <translation>Tidak ada cakram di dalam drive</translation>
    </message>
    <message>
        <source>The drive cannot read raw Mode 2 sectors</source>
        <translation>Drive tidak dapat membaca sektor Mode 2 mentah</translation>
    </message>
    <message>
        <source>The disc holds no Mode 2 track (not a Video CD)</source>
        <translation>Cakram tidak berisi trek Mode 2 (bukan Video CD)</translation>
    </message>
    <message>
        <source>Not a cue sheet, cdrdao TOC or Nero image</source>
        <translation>Bukan berkas cue, TOC cdrdao, atau image Nero</translation>
    </message>
    <message>
        <source>No input file chosen</source>
        <translation>Belum memilih berkas masukan</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Berkas atau direktori tidak ditemukan</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Izin ditolak</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>Operasi tidak diizinkan</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>Tidak ada ruang tersisa di perangkat</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Bukan direktori</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Merupakan direktori</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Sistem berkas hanya-baca</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Kesalahan masukan/keluaran</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Berkas terlalu besar</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Nama berkas terlalu panjang</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Kuota disk terlampaui</translation>
    </message>
    <message>
        <source>No medium found</source>
        <translation>Media tidak ditemukan</translation>
    </message>
    <message>
        <source>%1 line %2</source>
        <translation>%1 baris %2</translation>
    </message>
    <message>
        <source>Not a file a report can be written to (a folder, socket or block device)</source>
        <translation>Bukan berkas yang dapat ditulisi laporan (folder, soket, atau perangkat blok)</translation>
    </message>
</context>
<context>
    <name>FormDialogs</name>
    <message>
        <source>Look in:</source>
        <translation>Lihat di:</translation>
    </message>
    <message>
        <source>File &amp;name:</source>
        <translation>&amp;Nama berkas:</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>Jenis berkas:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Simpan</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Buka</translation>
    </message>
    <message>
        <source>Image File (*.nrg, *.bin, *.cdi)</source>
        <translation>Berkas Image (*.nrg, *.bin, *.cdi)</translation>
    </message>
    <message>
        <source>DAT File (*.dat)</source>
        <translation>Berkas DAT (*.dat)</translation>
    </message>
    <message>
        <source>Cue Sheet (*.cue, *.toc)</source>
        <translation>Berkas cue (*.cue, *.toc)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Semua Berkas (*.*)</translation>
    </message>
    <message>
        <source>Mpeg Files</source>
        <translation>Berkas MPEG</translation>
    </message>
    <message>
        <source>Replace File</source>
        <translation>Ganti Berkas</translation>
    </message>
    <message>
        <source>%1 already exists.</source>
        <translation>%1 sudah ada.</translation>
    </message>
    <message>
        <source>Replace it, and any other file this scan writes over, in %1?</source>
        <translation>Ganti berkas ini, dan berkas lain yang ditimpa pemindaian ini, di %1?</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ganti</translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation>Simpan Laporan</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Laporan</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Buka</translation>
    </message>
    <message>
        <source>No file manager could open %1.</source>
        <translation>Tidak ada pengelola berkas yang dapat membuka %1.</translation>
    </message>
    <message>
        <source>No program could open %1.</source>
        <translation>Tidak ada program yang dapat membuka %1.</translation>
    </message>
    <message>
        <source>Open the folder from the desktop&apos;s file manager.</source>
        <translation>Buka folder itu dari pengelola berkas desktop.</translation>
    </message>
    <message>
        <source>Install a video player, such as VLC or mpv, or open the file from its folder with Open Folder.</source>
        <translation>Pasang pemutar video seperti VLC atau mpv, atau buka berkas dari foldernya dengan Buka Folder.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>Kesalahan Berkas</translation>
    </message>
    <message>
        <source>Can&apos;t perform File Operation</source>
        <translation>Tidak dapat menjalankan operasi berkas</translation>
    </message>
</context>
<context>
    <name>ResultsList</name>
    <message>
        <source>item</source>
        <translation>butir</translation>
    </message>
    <message>
        <source>still</source>
        <translation>gambar diam</translation>
    </message>
    <message>
        <source>track</source>
        <translation>trek</translation>
    </message>
    <message>
        <source>Open &amp;Folder</source>
        <translation>Buka &amp;Folder</translation>
    </message>
    <message>
        <source>Save &amp;report...</source>
        <translation>Simpan la&amp;poran...</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nama</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Jenis</translation>
    </message>
    <message>
        <source>Play time</source>
        <translation>Durasi</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Gambar</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Ukuran</translation>
    </message>
    <message>
        <source>Damaged</source>
        <translation>Rusak</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Picture size</source>
        <translation>Ukuran gambar</translation>
    </message>
    <message>
        <source>File size</source>
        <translation>Ukuran berkas</translation>
    </message>
    <message>
        <source>Damaged sectors written into the file</source>
        <translation>Sektor rusak yang ditulis ke berkas</translation>
    </message>
    <message>
        <source>Incomplete: the input ended, or the scan stopped, inside its run; missing: the disc&apos;s tables place it beyond the input&apos;s end</source>
        <translation>Tidak lengkap: masukan berakhir, atau pemindaian dihentikan, di tengah bagiannya; hilang: tabel cakram menempatkannya setelah akhir masukan</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 byte</translation>
    </message>
    <message>
        <source>incomplete</source>
        <translation>tidak lengkap</translation>
    </message>
    <message>
        <source>Item %1</source>
        <translation>Butir %1</translation>
    </message>
    <message>
        <source>Track %1</source>
        <translation>Trek %1</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>hilang</translation>
    </message>
    <message>
        <source>chapter</source>
        <translation>bab</translation>
    </message>
    <message>
        <source>Chapter %1</source>
        <translation>Bab %1</translation>
    </message>
    <message>
        <source>Where the chapter starts in the track</source>
        <translation>Tempat bab dimulai di dalam trek</translation>
    </message>
    <message>
        <source>not written</source>
        <translation>tidak ditulis</translation>
    </message>
    <message>
        <source>not chosen</source>
        <translation>tidak dipilih</translation>
    </message>
    <message>
        <source>written</source>
        <translation>ditulis</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>&amp;Input File</source>
        <translation>Berkas Ma&amp;sukan</translation>
    </message>
    <message>
        <source>&amp;Output File</source>
        <translation>Berkas &amp;Keluaran</translation>
    </message>
    <message>
        <source>&amp;Browser</source>
        <translation>&amp;Telusuri</translation>
    </message>
    <message>
        <source>Bro&amp;wser</source>
        <translation>Te&amp;lusuri</translation>
    </message>
    <message>
        <source>&amp;Method</source>
        <translation>&amp;Metode</translation>
    </message>
    <message>
        <source>&amp;2352B/Sector</source>
        <translation>&amp;2352B/Sektor</translation>
    </message>
    <message>
        <source>2&amp;336B/Sector</source>
        <translation>2&amp;336B/Sektor</translation>
    </message>
    <message>
        <source>&amp;Auto</source>
        <translation>&amp;Otomatis</translation>
    </message>
    <message>
        <source>Pre-Sca&amp;n</source>
        <translation>Pra-Pi&amp;ndai</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>M&amp;ulai</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Jeda</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>&amp;Berhenti</translation>
    </message>
    <message>
        <source>Auto &amp;Ending</source>
        <translation>&amp;Akhir otomatis</translation>
    </message>
    <message>
        <source>A disc image, .DAT file, cue sheet, TOC file or CD drive such as /dev/sr0; right-click for the drives found</source>
        <translation>Image cakram, berkas .DAT, berkas cue, berkas TOC, atau drive CD seperti /dev/sr0; klik kanan untuk drive yang ditemukan</translation>
    </message>
    <message>
        <source>Choose the input file; right-click for the CD drives found</source>
        <translation>Pilih berkas masukan; klik kanan untuk drive CD yang ditemukan</translation>
    </message>
    <message>
        <source>Read from drive %1</source>
        <translation>Baca dari drive %1</translation>
    </message>
    <message>
        <source>No CD drive found</source>
        <translation>Tidak ditemukan drive CD</translation>
    </message>
    <message>
        <source>%1 file incomplete</source>
        <translation>%1 berkas tidak lengkap</translation>
    </message>
    <message>
        <source>%1 files incomplete</source>
        <translation>%1 berkas tidak lengkap</translation>
    </message>
    <message>
        <source>%1 item missing</source>
        <translation>%1 butir hilang</translation>
    </message>
    <message>
        <source>%1 items missing</source>
        <translation>%1 butir hilang</translation>
    </message>
    <message>
        <source>%1 track missing</source>
        <translation>%1 trek hilang</translation>
    </message>
    <message>
        <source>%1 tracks missing</source>
        <translation>%1 trek hilang</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Gagal: %1</translation>
    </message>
    <message>
        <source>Cancelled: no file replaced</source>
        <translation>Dibatalkan: tidak ada berkas yang diganti</translation>
    </message>
    <message>
        <source>No MPEG data found</source>
        <translation>Data MPEG tidak ditemukan</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Dihentikan</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>Dihentikan: %1</translation>
    </message>
    <message>
        <source>Cut: %1</source>
        <translation>Masukan terpotong: %1</translation>
    </message>
    <message>
        <source>%1 damaged sector written</source>
        <translation>%1 sektor rusak ditulis</translation>
    </message>
    <message>
        <source>%1 damaged sectors written</source>
        <translation>%1 sektor rusak ditulis</translation>
    </message>
    <message>
        <source>No MPEG data found in %1</source>
        <translation>Data MPEG tidak ditemukan di %1</translation>
    </message>
    <message>
        <source>%1 file written to %2</source>
        <translation>%1 berkas ditulis ke %2</translation>
    </message>
    <message>
        <source>%1 files written to %2</source>
        <translation>%1 berkas ditulis ke %2</translation>
    </message>
    <message>
        <source>%1 file written</source>
        <translation>%1 berkas ditulis</translation>
    </message>
    <message>
        <source>%1 files written</source>
        <translation>%1 berkas ditulis</translation>
    </message>
    <message>
        <source>%1 damaged sector</source>
        <translation>%1 sektor rusak</translation>
    </message>
    <message>
        <source>%1 damaged sectors</source>
        <translation>%1 sektor rusak</translation>
    </message>
    <message>
        <source>Cancelled, no file replaced: %1</source>
        <translation>Dibatalkan, tidak ada berkas yang diganti: %1</translation>
    </message>
    <message>
        <source>%p% (%1 bad sector)</source>
        <translation>%p% (%1 sektor buruk)</translation>
    </message>
    <message>
        <source>%p% (%1 bad sectors)</source>
        <translation>%p% (%1 sektor buruk)</translation>
    </message>
    <message>
        <source>&amp;Continue</source>
        <translation>Lan&amp;jutkan</translation>
    </message>
    <message>
        <source>%1 MB/s, %2 left</source>
        <translation>%1 MB/detik, sisa %2</translation>
    </message>
    <message>
        <source>Split c&amp;hapters</source>
        <translation>Pisah per &amp;bab</translation>
    </message>
    <message>
        <source>A track whose entry points mark songs or scenes is written as one file per chapter</source>
        <translation>Trek yang titik masuknya menandai lagu atau adegan ditulis sebagai satu berkas per bab</translation>
    </message>
    <message>
        <source>%1 file on the disc: the ticked ones are written at Start</source>
        <translation>%1 berkas di cakram: yang dicentang ditulis saat Mulai</translation>
    </message>
    <message>
        <source>%1 files on the disc: the ticked ones are written at Start</source>
        <translation>%1 berkas di cakram: yang dicentang ditulis saat Mulai</translation>
    </message>
</context>
</TS>
