<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>FileErrorText</name>
    <message>
        <source>Output file is the input file</source>
        <translation>輸出檔案就是輸入檔案</translation>
    </message>
    <message>
        <source>Not a disc image file (a pipe or a character device)</source>
        <translation>不是光碟映像檔（是管線或字元裝置）</translation>
    </message>
    <message>
        <source>Unexpected failure</source>
        <translation>意外失敗</translation>
    </message>
    <message>
        <source>Not a cue sheet or TOC file this tool can read</source>
        <translation>不是本工具能讀取的 cue 表或 TOC 檔</translation>
    </message>
    <message>
        <source>Unknown track mode in the cue sheet or TOC file</source>
        <translation>cue 表或 TOC 檔中的軌道模式不明</translation>
    </message>
    <message>
        <source>Bad time or number in the cue sheet or TOC file</source>
        <translation>cue 表或 TOC 檔中的時間或數字有誤</translation>
    </message>
    <message>
        <source>Mode 2 track stored in a form this tool can&apos;t scan</source>
        <translation>Mode 2 軌道的儲存形式本工具無法掃描</translation>
    </message>
    <message>
        <source>No CD drive found</source>
        <translation>找不到光碟機</translation>
    </message>
    <message>
        <source>Not a CD drive</source>
        <translation>不是光碟機</translation>
    </message>
    <message>
        <source>No disc in the drive</source>
        <translation>光碟機中沒有光碟</translation>
    </message>
    <message>
        <source>The drive cannot read raw Mode 2 sectors</source>
        <translation>光碟機無法讀取原始 Mode 2 磁區</translation>
    </message>
    <message>
        <source>The disc holds no Mode 2 track (not a Video CD)</source>
        <translation>光碟中沒有 Mode 2 軌道（不是 Video CD）</translation>
    </message>
    <message>
        <source>Not a cue sheet, cdrdao TOC or Nero image</source>
        <translation>不是 cue 表、cdrdao TOC 或 Nero 映像檔</translation>
    </message>
    <message>
        <source>No input file chosen</source>
        <translation>未選擇輸入檔案</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>沒有此檔案或目錄</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>權限不足</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>不允許的操作</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>裝置上已無空間</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>不是目錄</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>是一個目錄</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>唯讀檔案系統</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>輸入/輸出錯誤</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>檔案過大</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>檔名過長</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>超出磁碟配額</translation>
    </message>
    <message>
        <source>No medium found</source>
        <translation>找不到媒體</translation>
    </message>
    <message>
        <source>%1 line %2</source>
        <translation>%1 第 %2 行</translation>
    </message>
    <message>
        <source>Not a file a report can be written to (a folder, socket or block device)</source>
        <translation>不是可以寫入報告的檔案（資料夾、通訊端或區塊裝置）</translation>
    </message>
</context>
<context>
    <name>FormDialogs</name>
    <message>
        <source>Look in:</source>
        <translation>查詢：</translation>
    </message>
    <message>
        <source>File &amp;name:</source>
        <translation>檔名(&amp;N)：</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>檔案類型：</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>儲存(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>開啟(&amp;O)</translation>
    </message>
    <message>
        <source>Image File (*.nrg, *.bin, *.cdi)</source>
        <translation>映像檔 (*.nrg, *.bin, *.cdi)</translation>
    </message>
    <message>
        <source>DAT File (*.dat)</source>
        <translation>DAT 檔 (*.dat)</translation>
    </message>
    <message>
        <source>Cue Sheet (*.cue, *.toc)</source>
        <translation>Cue 表 (*.cue, *.toc)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>所有檔案 (*.*)</translation>
    </message>
    <message>
        <source>Mpeg Files</source>
        <translation>MPEG 檔</translation>
    </message>
    <message>
        <source>Replace File</source>
        <translation>取代檔案</translation>
    </message>
    <message>
        <source>%1 already exists.</source>
        <translation>%1 已存在。</translation>
    </message>
    <message>
        <source>Replace it, and any other file this scan writes over, in %1?</source>
        <translation>要取代它，以及這次掃描在 %1 中覆寫的其他檔案嗎？</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>取代(&amp;R)</translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation>儲存報告</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>報告</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開啟</translation>
    </message>
    <message>
        <source>No file manager could open %1.</source>
        <translation>沒有檔案管理員能開啟 %1。</translation>
    </message>
    <message>
        <source>No program could open %1.</source>
        <translation>沒有程式能開啟 %1。</translation>
    </message>
    <message>
        <source>Open the folder from the desktop&apos;s file manager.</source>
        <translation>請在桌面的檔案管理員中開啟該資料夾。</translation>
    </message>
    <message>
        <source>Install a video player, such as VLC or mpv, or open the file from its folder with Open Folder.</source>
        <translation>請安裝影片播放程式（如 VLC 或 mpv），或用「開啟資料夾」從其資料夾開啟該檔案。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>檔案錯誤</translation>
    </message>
    <message>
        <source>Can&apos;t perform File Operation</source>
        <translation>無法執行檔案操作</translation>
    </message>
</context>
<context>
    <name>ResultsList</name>
    <message>
        <source>item</source>
        <translation>項目</translation>
    </message>
    <message>
        <source>still</source>
        <translation>靜止畫面</translation>
    </message>
    <message>
        <source>track</source>
        <translation>軌道</translation>
    </message>
    <message>
        <source>Open &amp;Folder</source>
        <translation>開啟資料夾(&amp;F)</translation>
    </message>
    <message>
        <source>Save &amp;report...</source>
        <translation>儲存報告(&amp;R)...</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>類型</translation>
    </message>
    <message>
        <source>Play time</source>
        <translation>播放時間</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>畫面</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Damaged</source>
        <translation>損壞</translation>
    </message>
    <message>
        <source>State</source>
        <translation>狀態</translation>
    </message>
    <message>
        <source>Picture size</source>
        <translation>畫面尺寸</translation>
    </message>
    <message>
        <source>File size</source>
        <translation>檔案大小</translation>
    </message>
    <message>
        <source>Damaged sectors written into the file</source>
        <translation>寫入檔案的損壞磁區</translation>
    </message>
    <message>
        <source>Incomplete: the input ended, or the scan stopped, inside its run; missing: the disc&apos;s tables place it beyond the input&apos;s end</source>
        <translation>不完整：輸入在其片段中途結束，或掃描在其中途停止；缺少：光碟的目錄表將其置於輸入的結尾之後</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 位元組</translation>
    </message>
    <message>
        <source>incomplete</source>
        <translation>不完整</translation>
    </message>
    <message>
        <source>Item %1</source>
        <translation>項目 %1</translation>
    </message>
    <message>
        <source>Track %1</source>
        <translation>軌道 %1</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>缺少</translation>
    </message>
    <message>
        <source>chapter</source>
        <translation>章節</translation>
    </message>
    <message>
        <source>Chapter %1</source>
        <translation>第 %1 章</translation>
    </message>
    <message>
        <source>Where the chapter starts in the track</source>
        <translation>該章節在軌道中的起始位置</translation>
    </message>
    <message>
        <source>not written</source>
        <translation>未寫入</translation>
    </message>
    <message>
        <source>not chosen</source>
        <translation>未選擇</translation>
    </message>
    <message>
        <source>written</source>
        <translation>已寫入</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>&amp;Input File</source>
        <translation>輸入檔案(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Output File</source>
        <translation>輸出檔案(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Browser</source>
        <translation>瀏覽(&amp;B)</translation>
    </message>
    <message>
        <source>Bro&amp;wser</source>
        <translation>瀏覽(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Method</source>
        <translation>方式(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;2352B/Sector</source>
        <translation>&amp;2352B/磁區</translation>
    </message>
    <message>
        <source>2&amp;336B/Sector</source>
        <translation>2&amp;336B/磁區</translation>
    </message>
    <message>
        <source>&amp;Auto</source>
        <translation>自動(&amp;A)</translation>
    </message>
    <message>
        <source>Pre-Sca&amp;n</source>
        <translation>預掃描(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>開始(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>暫停(&amp;P)</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>停止(&amp;T)</translation>
    </message>
    <message>
        <source>Auto &amp;Ending</source>
        <translation>自動結束(&amp;E)</translation>
    </message>
    <message>
        <source>A disc image, .DAT file, cue sheet, TOC file or CD drive such as /dev/sr0; right-click for the drives found</source>
        <translation>光碟映像檔、.DAT 檔、cue 表、TOC 檔或光碟機（如 /dev/sr0）；按右鍵可列出找到的光碟機</translation>
    </message>
    <message>
        <source>Choose the input file; right-click for the CD drives found</source>
        <translation>選擇輸入檔案；按右鍵可列出找到的光碟機</translation>
    </message>
    <message>
        <source>Read from drive %1</source>
        <translation>從光碟機 %1 讀取</translation>
    </message>
    <message>
        <source>No CD drive found</source>
        <translation>找不到光碟機</translation>
    </message>
    <message>
        <source>%1 file incomplete</source>
        <translation>%1 個檔案不完整</translation>
    </message>
    <message>
        <source>%1 files incomplete</source>
        <translation>%1 個檔案不完整</translation>
    </message>
    <message>
        <source>%1 item missing</source>
        <translation>缺少 %1 個項目</translation>
    </message>
    <message>
        <source>%1 items missing</source>
        <translation>缺少 %1 個項目</translation>
    </message>
    <message>
        <source>%1 track missing</source>
        <translation>缺少 %1 個軌道</translation>
    </message>
    <message>
        <source>%1 tracks missing</source>
        <translation>缺少 %1 個軌道</translation>
    </message>
    <message>
        <source>, </source>
        <translation>，</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>失敗：%1</translation>
    </message>
    <message>
        <source>Cancelled: no file replaced</source>
        <translation>已取消：未取代任何檔案</translation>
    </message>
    <message>
        <source>No MPEG data found</source>
        <translation>找不到 MPEG 資料</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>已停止：%1</translation>
    </message>
    <message>
        <source>Cut: %1</source>
        <translation>輸入被截斷：%1</translation>
    </message>
    <message>
        <source>%1 damaged sector written</source>
        <translation>已寫入 %1 個損壞磁區</translation>
    </message>
    <message>
        <source>%1 damaged sectors written</source>
        <translation>已寫入 %1 個損壞磁區</translation>
    </message>
    <message>
        <source>No MPEG data found in %1</source>
        <translation>在 %1 中找不到 MPEG 資料</translation>
    </message>
    <message>
        <source>%1 file written to %2</source>
        <translation>已將 %1 個檔案寫入 %2</translation>
    </message>
    <message>
        <source>%1 files written to %2</source>
        <translation>已將 %1 個檔案寫入 %2</translation>
    </message>
    <message>
        <source>%1 file written</source>
        <translation>已寫入 %1 個檔案</translation>
    </message>
    <message>
        <source>%1 files written</source>
        <translation>已寫入 %1 個檔案</translation>
    </message>
    <message>
        <source>%1 damaged sector</source>
        <translation>%1 個損壞磁區</translation>
    </message>
    <message>
        <source>%1 damaged sectors</source>
        <translation>%1 個損壞磁區</translation>
    </message>
    <message>
        <source>Cancelled, no file replaced: %1</source>
        <translation>已取消，未取代任何檔案：%1</translation>
    </message>
    <message>
        <source>%p% (%1 bad sector)</source>
        <translation>%p%（%1 個壞磁區）</translation>
    </message>
    <message>
        <source>%p% (%1 bad sectors)</source>
        <translation>%p%（%1 個壞磁區）</translation>
    </message>
    <message>
        <source>&amp;Continue</source>
        <translation>繼續(&amp;C)</translation>
    </message>
    <message>
        <source>%1 MB/s, %2 left</source>
        <translation>%1 MB/秒，剩餘 %2</translation>
    </message>
    <message>
        <source>Split c&amp;hapters</source>
        <translation>按章節分割(&amp;H)</translation>
    </message>
    <message>
        <source>A track whose entry points mark songs or scenes is written as one file per chapter</source>
        <translation>入口點標記歌曲或場景的軌道，按章節各寫成一個檔案</translation>
    </message>
    <message>
        <source>%1 file on the disc: the ticked ones are written at Start</source>
        <translation>光碟上有 %1 個檔案：勾選的檔案在開始時寫入</translation>
    </message>
    <message>
        <source>%1 files on the disc: the ticked ones are written at Start</source>
        <translation>光碟上有 %1 個檔案：勾選的檔案在開始時寫入</translation>
    </message>
</context>
</TS>
