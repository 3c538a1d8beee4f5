<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi_VN">
<context>
    <name>FileErrorText</name>
    <message>
        <source>Output file is the input file</source>
        <translation>Tệp đầu ra chính là tệp đầu vào</translation>
    </message>
    <message>
        <source>Not a disc image file (a pipe or a character device)</source>
        <translation>Không phải tệp ảnh đĩa (là ống dẫn hoặc thiết bị ký tự)</translation>
    </message>
    <message>
        <source>Unexpected failure</source>
        <translation>Lỗi không lường trước</translation>
    </message>
    <message>
        <source>Not a cue sheet or TOC file this tool can read</source>
        <translation>Không phải tệp cue hoặc TOC mà công cụ này đọc được</translation>
    </message>
    <message>
        <source>Unknown track mode in the cue sheet or TOC file</source>
        <translation>Chế độ rãnh không rõ trong tệp cue hoặc TOC</translation>
    </message>
    <message>
        <source>Bad time or number in the cue sheet or TOC file</source>
        <translation>Thời gian hoặc con số sai trong tệp cue hoặc TOC</translation>
    </message>
    <message>
        <source>Mode 2 track stored in a form this tool can&apos;t scan</source>
        <translation>Rãnh Mode 2 được lưu ở dạng công cụ này không quét được</translation>
    </message>
    <message>
        <source>No CD drive found</source>
        <translation>Không tìm thấy ổ CD</translation>
    </message>
    <message>
        <source>Not a CD drive</source>
        <translation>Không phải ổ CD</translation>
    </message>
    <message>
        <source>No disc in the drive</source>
        <translation>Không có đĩa trong ổ</translation>
    </message>
    <message>
        <source>The drive cannot read raw Mode 2 sectors</source>
        <translation>Ổ không đọc được sector Mode 2 thô</translation>
    </message>
    <message>
        <source>The disc holds no Mode 2 track (not a Video CD)</source>
        <translation>Đĩa không có rãnh Mode 2 (không phải Video CD)</translation>
    </message>
    <message>
        <source>Not a cue sheet, cdrdao TOC or Nero image</source>
        <translation>Không phải tệp cue, TOC của cdrdao hay ảnh Nero</translation>
    </message>
    <message>
        <source>No input file chosen</source>
        <translation>Chưa chọn tệp đầu vào</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Không có tệp hoặc thư mục như vậy</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Không đủ quyền</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>Thao tác không được phép</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>Thiết bị đã hết chỗ trống</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Không phải thư mục</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Là một thư mục</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Hệ thống tệp chỉ đọc</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Lỗi vào/ra</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Tệp quá lớn</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Tên tệp quá dài</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Vượt quá hạn ngạch đĩa</translation>
    </message>
    <message>
        <source>No medium found</source>
        <translation>Không tìm thấy đĩa</translation>
    </message>
    <message>
        <source>%1 line %2</source>
        <translation>%1 dòng %2</translation>
    </message>
    <message>
        <source>Not a file a report can be written to (a folder, socket or block device)</source>
        <translation>Không phải tệp có thể ghi báo cáo vào (thư mục, socket hoặc thiết bị khối)</translation>
    </message>
</context>
<context>
    <name>FormDialogs</name>
    <message>
        <source>Look in:</source>
        <translation>Tìm trong:</translation>
    </message>
    <message>
        <source>File &amp;name:</source>
        <translation>Tê&amp;n tệp:</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>Loại tệp:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Lưu</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Mở</translation>
    </message>
    <message>
        <source>Image File (*.nrg, *.bin, *.cdi)</source>
        <translation>Tệp ảnh đĩa (*.nrg, *.bin, *.cdi)</translation>
    </message>
    <message>
        <source>DAT File (*.dat)</source>
        <translation>Tệp DAT (*.dat)</translation>
    </message>
    <message>
        <source>Cue Sheet (*.cue, *.toc)</source>
        <translation>Tệp cue (*.cue, *.toc)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Mọi tệp (*.*)</translation>
    </message>
    <message>
        <source>Mpeg Files</source>
        <translation>Tệp MPEG</translation>
    </message>
    <message>
        <source>Replace File</source>
        <translation>Thay tệp</translation>
    </message>
    <message>
        <source>%1 already exists.</source>
        <translation>%1 đã có.</translation>
    </message>
    <message>
        <source>Replace it, and any other file this scan writes over, in %1?</source>
        <translation>Thay tệp này, và mọi tệp khác mà lần quét này ghi đè, trong %1?</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Thay</translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation>Lưu báo cáo</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Báo cáo</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Mở</translation>
    </message>
    <message>
        <source>No file manager could open %1.</source>
        <translation>Không có trình quản lý tệp nào mở được %1.</translation>
    </message>
    <message>
        <source>No program could open %1.</source>
        <translation>Không có chương trình nào mở được %1.</translation>
    </message>
    <message>
        <source>Open the folder from the desktop&apos;s file manager.</source>
        <translation>Hãy mở thư mục bằng trình quản lý tệp của màn hình nền.</translation>
    </message>
    <message>
        <source>Install a video player, such as VLC or mpv, or open the file from its folder with Open Folder.</source>
        <translation>Hãy cài một trình phát video như VLC hoặc mpv, hoặc mở tệp từ thư mục của nó bằng nút Mở thư mục.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Đồng ý</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>Lỗi tệp</translation>
    </message>
    <message>
        <source>Can&apos;t perform File Operation</source>
        <translation>Không thực hiện được thao tác tệp</translation>
    </message>
</context>
<context>
    <name>ResultsList</name>
    <message>
        <source>item</source>
        <translation>mục</translation>
    </message>
    <message>
        <source>still</source>
        <translation>ảnh tĩnh</translation>
    </message>
    <message>
        <source>track</source>
        <translation>rãnh</translation>
    </message>
    <message>
        <source>Open &amp;Folder</source>
        <translation>Mở t&amp;hư mục</translation>
    </message>
    <message>
        <source>Save &amp;report...</source>
        <translation>Lư&amp;u báo cáo...</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Tên</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Loại</translation>
    </message>
    <message>
        <source>Play time</source>
        <translation>Thời lượng</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Hình</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dung lượng</translation>
    </message>
    <message>
        <source>Damaged</source>
        <translation>Hỏng</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Trạng thái</translation>
    </message>
    <message>
        <source>Picture size</source>
        <translation>Kích thước hình</translation>
    </message>
    <message>
        <source>File size</source>
        <translation>Dung lượng tệp</translation>
    </message>
    <message>
        <source>Damaged sectors written into the file</source>
        <translation>Số sector hỏng đã ghi vào tệp</translation>
    </message>
    <message>
        <source>Incomplete: the input ended, or the scan stopped, inside its run; missing: the disc&apos;s tables place it beyond the input&apos;s end</source>
        <translation>Chưa trọn vẹn: tệp đầu vào đã hết, hoặc việc quét đã dừng, giữa đoạn của nó; thiếu: bảng của đĩa đặt nó sau chỗ tệp đầu vào kết thúc</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 byte</translation>
    </message>
    <message>
        <source>incomplete</source>
        <translation>chưa trọn vẹn</translation>
    </message>
    <message>
        <source>Item %1</source>
        <translation>Mục %1</translation>
    </message>
    <message>
        <source>Track %1</source>
        <translation>Rãnh %1</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>thiếu</translation>
    </message>
    <message>
        <source>chapter</source>
        <translation>chương</translation>
    </message>
    <message>
        <source>Chapter %1</source>
        <translation>Chương %1</translation>
    </message>
    <message>
        <source>Where the chapter starts in the track</source>
        <translation>Nơi chương bắt đầu trong rãnh</translation>
    </message>
    <message>
        <source>not written</source>
        <translation>chưa ghi</translation>
    </message>
    <message>
        <source>not chosen</source>
        <translation>không chọn</translation>
    </message>
    <message>
        <source>written</source>
        <translation>đã ghi</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>&amp;Input File</source>
        <translation>Tệp đầu &amp;vào</translation>
    </message>
    <message>
        <source>&amp;Output File</source>
        <translation>Tệp đầu &amp;ra</translation>
    </message>
    <message>
        <source>&amp;Browser</source>
        <translation>&amp;Duyệt</translation>
    </message>
    <message>
        <source>Bro&amp;wser</source>
        <translation>Du&amp;yệt</translation>
    </message>
    <message>
        <source>&amp;Method</source>
        <translation>&amp;Phương pháp</translation>
    </message>
    <message>
        <source>&amp;2352B/Sector</source>
        <translation>&amp;2352B/sector</translation>
    </message>
    <message>
        <source>2&amp;336B/Sector</source>
        <translation>2&amp;336B/sector</translation>
    </message>
    <message>
        <source>&amp;Auto</source>
        <translation>&amp;Tự động</translation>
    </message>
    <message>
        <source>Pre-Sca&amp;n</source>
        <translation>&amp;Quét thử</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Bắt đầu</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>Tạ&amp;m dừng</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>Dừn&amp;g</translation>
    </message>
    <message>
        <source>Auto &amp;Ending</source>
        <translation>Tự &amp;kết thúc</translation>
    </message>
    <message>
        <source>A disc image, .DAT file, cue sheet, TOC file or CD drive such as /dev/sr0; right-click for the drives found</source>
        <translation>Ảnh đĩa, tệp .DAT, tệp cue, tệp TOC hoặc ổ CD như /dev/sr0; nhấp chuột phải để xem các ổ tìm thấy</translation>
    </message>
    <message>
        <source>Choose the input file; right-click for the CD drives found</source>
        <translation>Chọn tệp đầu vào; nhấp chuột phải để xem các ổ CD tìm thấy</translation>
    </message>
    <message>
        <source>Read from drive %1</source>
        <translation>Đọc từ ổ %1</translation>
    </message>
    <message>
        <source>No CD drive found</source>
        <translation>Không tìm thấy ổ CD</translation>
    </message>
    <message>
        <source>%1 file incomplete</source>
        <translation>%1 tệp chưa trọn vẹn</translation>
    </message>
    <message>
        <source>%1 files incomplete</source>
        <translation>%1 tệp chưa trọn vẹn</translation>
    </message>
    <message>
        <source>%1 item missing</source>
        <translation>thiếu %1 mục</translation>
    </message>
    <message>
        <source>%1 items missing</source>
        <translation>thiếu %1 mục</translation>
    </message>
    <message>
        <source>%1 track missing</source>
        <translation>thiếu %1 rãnh</translation>
    </message>
    <message>
        <source>%1 tracks missing</source>
        <translation>thiếu %1 rãnh</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Thất bại: %1</translation>
    </message>
    <message>
        <source>Cancelled: no file replaced</source>
        <translation>Đã hủy: không thay tệp nào</translation>
    </message>
    <message>
        <source>No MPEG data found</source>
        <translation>Không tìm thấy dữ liệu MPEG</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Đã dừng</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>Đã dừng: %1</translation>
    </message>
    <message>
        <source>Cut: %1</source>
        <translation>Đầu vào bị cắt: %1</translation>
    </message>
    <message>
        <source>%1 damaged sector written</source>
        <translation>Đã ghi %1 sector hỏng</translation>
    </message>
    <message>
        <source>%1 damaged sectors written</source>
        <translation>Đã ghi %1 sector hỏng</translation>
    </message>
    <message>
        <source>No MPEG data found in %1</source>
        <translation>Không tìm thấy dữ liệu MPEG trong %1</translation>
    </message>
    <message>
        <source>%1 file written to %2</source>
        <translation>Đã ghi %1 tệp vào %2</translation>
    </message>
    <message>
        <source>%1 files written to %2</source>
        <translation>Đã ghi %1 tệp vào %2</translation>
    </message>
    <message>
        <source>%1 file written</source>
        <translation>Đã ghi %1 tệp</translation>
    </message>
    <message>
        <source>%1 files written</source>
        <translation>Đã ghi %1 tệp</translation>
    </message>
    <message>
        <source>%1 damaged sector</source>
        <translation>%1 sector hỏng</translation>
    </message>
    <message>
        <source>%1 damaged sectors</source>
        <translation>%1 sector hỏng</translation>
    </message>
    <message>
        <source>Cancelled, no file replaced: %1</source>
        <translation>Đã hủy, không thay tệp nào: %1</translation>
    </message>
    <message>
        <source>%p% (%1 bad sector)</source>
        <translation>%p% (%1 sector hỏng)</translation>
    </message>
    <message>
        <source>%p% (%1 bad sectors)</source>
        <translation>%p% (%1 sector hỏng)</translation>
    </message>
    <message>
        <source>%1 MB/s, %2 left</source>
        <translation>%1 MB/giây, còn %2</translation>
    </message>
    <message>
        <source>&amp;Continue</source>
        <translation>Tiếp tụ&amp;c</translation>
    </message>
    <message>
        <source>Split c&amp;hapters</source>
        <translation>Tách c&amp;hương</translation>
    </message>
    <message>
        <source>A track whose entry points mark songs or scenes is written as one file per chapter</source>
        <translation>Rãnh có các điểm vào đánh dấu bài hát hoặc cảnh được ghi thành một tệp cho mỗi chương</translation>
    </message>
    <message>
        <source>%1 file on the disc: the ticked ones are written at Start</source>
        <translation>%1 tệp trên đĩa: các tệp được đánh dấu sẽ được ghi khi Bắt đầu</translation>
    </message>
    <message>
        <source>%1 files on the disc: the ticked ones are written at Start</source>
        <translation>%1 tệp trên đĩa: các tệp được đánh dấu sẽ được ghi khi Bắt đầu</translation>
    </message>
</context>
</TS>
