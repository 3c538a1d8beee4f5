<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>FileErrorText</name>
    <message>
        <source>Output file is the input file</source>
        <translation>输出文件就是输入文件</translation>
    </message>
    <message>
        <source>Not a disc image file (a pipe or a character device)</source>
        <translation>不是光盘映像文件（是管道或字符设备）</translation>
    </message>
    <message>
        <source>Unexpected failure</source>
        <translation>意外失败</translation>
    </message>
    <message>
        <source>Not a cue sheet or TOC file this tool can read</source>
        <translation>不是本工具能读取的 cue 表或 TOC 文件</translation>
    </message>
    <message>
        <source>Unknown track mode in the cue sheet or TOC file</source>
        <translation>cue 表或 TOC 文件中的轨道模式未知</translation>
    </message>
    <message>
        <source>Bad time or number in the cue sheet or TOC file</source>
        <translation>cue 表或 TOC 文件中的时间或数字有误</translation>
    </message>
    <message>
        <source>Mode 2 track stored in a form this tool can&apos;t scan</source>
        <translation>Mode 2 轨道的存储形式本工具无法扫描</translation>
    </message>
    <message>
        <source>No CD drive found</source>
        <translation>未找到光驱</translation>
    </message>
    <message>
        <source>Not a CD drive</source>
        <translation>不是光驱</translation>
    </message>
    <message>
        <source>No disc in the drive</source>
        <translation>光驱中没有光盘</translation>
    </message>
    <message>
        <source>The drive cannot read raw Mode 2 sectors</source>
        <translation>光驱无法读取原始 Mode 2 扇区</translation>
    </message>
    <message>
        <source>The disc holds no Mode 2 track (not a Video CD)</source>
        <translation>光盘中没有 Mode 2 轨道（不是 Video CD）</translation>
    </message>
    <message>
        <source>Not a cue sheet, cdrdao TOC or Nero image</source>
        <translation>不是 cue 表、cdrdao TOC 或 Nero 映像</translation>
    </message>
    <message>
        <source>No input file chosen</source>
        <translation>未选择输入文件</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>没有那个文件或目录</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>权限不够</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>不允许的操作</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>设备上没有空间</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>不是目录</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>是一个目录</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>只读文件系统</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>输入/输出错误</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>文件过大</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>文件名过长</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>超出磁盘限额</translation>
    </message>
    <message>
        <source>No medium found</source>
        <translation>未找到介质</translation>
    </message>
    <message>
        <source>%1 line %2</source>
        <translation>%1 第 %2 行</translation>
    </message>
    <message>
        <source>Not a file a report can be written to (a folder, socket or block device)</source>
        <translation>不是可以写入报告的文件（文件夹、套接字或块设备）</translation>
    </message>
</context>
<context>
    <name>FormDialogs</name>
    <message>
        <source>Look in:</source>
        <translation>查看：</translation>
    </message>
    <message>
        <source>File &amp;name:</source>
        <translation>文件名(&amp;N)：</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>文件类型：</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>打开(&amp;O)</translation>
    </message>
    <message>
        <source>Image File (*.nrg, *.bin, *.cdi)</source>
        <translation>映像文件 (*.nrg, *.bin, *.cdi)</translation>
    </message>
    <message>
        <source>DAT File (*.dat)</source>
        <translation>DAT 文件 (*.dat)</translation>
    </message>
    <message>
        <source>Cue Sheet (*.cue, *.toc)</source>
        <translation>Cue 表 (*.cue, *.toc)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>所有文件 (*.*)</translation>
    </message>
    <message>
        <source>Mpeg Files</source>
        <translation>MPEG 文件</translation>
    </message>
    <message>
        <source>Replace File</source>
        <translation>替换文件</translation>
    </message>
    <message>
        <source>%1 already exists.</source>
        <translation>%1 已存在。</translation>
    </message>
    <message>
        <source>Replace it, and any other file this scan writes over, in %1?</source>
        <translation>要替换它，以及这次扫描在 %1 中覆盖的其他文件吗？</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>替换(&amp;R)</translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation>保存报告</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>报告</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>No file manager could open %1.</source>
        <translation>没有文件管理器能打开 %1。</translation>
    </message>
    <message>
        <source>No program could open %1.</source>
        <translation>没有程序能打开 %1。</translation>
    </message>
    <message>
        <source>Open the folder from the desktop&apos;s file manager.</source>
        <translation>请在桌面的文件管理器中打开该文件夹。</translation>
    </message>
    <message>
        <source>Install a video player, such as VLC or mpv, or open the file from its folder with Open Folder.</source>
        <translation>请安装视频播放器（如 VLC 或 mpv），或用“打开文件夹”从其文件夹中打开该文件。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>文件错误</translation>
    </message>
    <message>
        <source>Can&apos;t perform File Operation</source>
        <translation>无法执行文件操作</translation>
    </message>
</context>
<context>
    <name>ResultsList</name>
    <message>
        <source>item</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>still</source>
        <translation>静止画面</translation>
    </message>
    <message>
        <source>track</source>
        <translation>轨道</translation>
    </message>
    <message>
        <source>Open &amp;Folder</source>
        <translation>打开文件夹(&amp;F)</translation>
    </message>
    <message>
        <source>Save &amp;report...</source>
        <translation>保存报告(&amp;R)...</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Play time</source>
        <translation>播放时长</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>画面</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Damaged</source>
        <translation>损坏</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Picture size</source>
        <translation>画面尺寸</translation>
    </message>
    <message>
        <source>File size</source>
        <translation>文件大小</translation>
    </message>
    <message>
        <source>Damaged sectors written into the file</source>
        <translation>写入文件的损坏扇区</translation>
    </message>
    <message>
        <source>Incomplete: the input ended, or the scan stopped, inside its run; missing: the disc&apos;s tables place it beyond the input&apos;s end</source>
        <translation>不完整：输入在其片段中途结束，或扫描在其中途停止；缺失：光盘的目录表将其置于输入的结尾之后</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 字节</translation>
    </message>
    <message>
        <source>incomplete</source>
        <translation>不完整</translation>
    </message>
    <message>
        <source>Item %1</source>
        <translation>项目 %1</translation>
    </message>
    <message>
        <source>Track %1</source>
        <translation>轨道 %1</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>缺失</translation>
    </message>
    <message>
        <source>chapter</source>
        <translation>章节</translation>
    </message>
    <message>
        <source>Chapter %1</source>
        <translation>第 %1 章</translation>
    </message>
    <message>
        <source>Where the chapter starts in the track</source>
        <translation>该章节在轨道中的起始位置</translation>
    </message>
    <message>
        <source>not written</source>
        <translation>未写入</translation>
    </message>
    <message>
        <source>not chosen</source>
        <translation>未选择</translation>
    </message>
    <message>
        <source>written</source>
        <translation>已写入</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>&amp;Input File</source>
        <translation>输入文件(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Output File</source>
        <translation>输出文件(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Browser</source>
        <translation>浏览(&amp;B)</translation>
    </message>
    <message>
        <source>Bro&amp;wser</source>
        <translation>浏览(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Method</source>
        <translation>方式(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;2352B/Sector</source>
        <translation>&amp;2352B/扇区</translation>
    </message>
    <message>
        <source>2&amp;336B/Sector</source>
        <translation>2&amp;336B/扇区</translation>
    </message>
    <message>
        <source>&amp;Auto</source>
        <translation>自动(&amp;A)</translation>
    </message>
    <message>
        <source>Pre-Sca&amp;n</source>
        <translation>预扫描(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>开始(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>暂停(&amp;P)</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>停止(&amp;T)</translation>
    </message>
    <message>
        <source>Auto &amp;Ending</source>
        <translation>自动结束(&amp;E)</translation>
    </message>
    <message>
        <source>A disc image, .DAT file, cue sheet, TOC file or CD drive such as /dev/sr0; right-click for the drives found</source>
        <translation>光盘映像、.DAT 文件、cue 表、TOC 文件或光驱（如 /dev/sr0）；右键单击可列出找到的光驱</translation>
    </message>
    <message>
        <source>Choose the input file; right-click for the CD drives found</source>
        <translation>选择输入文件；右键单击可列出找到的光驱</translation>
    </message>
    <message>
        <source>Read from drive %1</source>
        <translation>从光驱 %1 读取</translation>
    </message>
    <message>
        <source>No CD drive found</source>
        <translation>未找到光驱</translation>
    </message>
    <message>
        <source>%1 file incomplete</source>
        <translation>%1 个文件不完整</translation>
    </message>
    <message>
        <source>%1 files incomplete</source>
        <translation>%1 个文件不完整</translation>
    </message>
    <message>
        <source>%1 item missing</source>
        <translation>缺少 %1 个项目</translation>
    </message>
    <message>
        <source>%1 items missing</source>
        <translation>缺少 %1 个项目</translation>
    </message>
    <message>
        <source>%1 track missing</source>
        <translation>缺少 %1 个轨道</translation>
    </message>
    <message>
        <source>%1 tracks missing</source>
        <translation>缺少 %1 个轨道</translation>
    </message>
    <message>
        <source>, </source>
        <translation>，</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>失败：%1</translation>
    </message>
    <message>
        <source>Cancelled: no file replaced</source>
        <translation>已取消：未替换任何文件</translation>
    </message>
    <message>
        <source>No MPEG data found</source>
        <translation>未找到 MPEG 数据</translation>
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
        <translation>输入被截断：%1</translation>
    </message>
    <message>
        <source>%1 damaged sector written</source>
        <translation>已写入 %1 个损坏扇区</translation>
    </message>
    <message>
        <source>%1 damaged sectors written</source>
        <translation>已写入 %1 个损坏扇区</translation>
    </message>
    <message>
        <source>No MPEG data found in %1</source>
        <translation>在 %1 中未找到 MPEG 数据</translation>
    </message>
    <message>
        <source>%1 file written to %2</source>
        <translation>已将 %1 个文件写入 %2</translation>
    </message>
    <message>
        <source>%1 files written to %2</source>
        <translation>已将 %1 个文件写入 %2</translation>
    </message>
    <message>
        <source>%1 file written</source>
        <translation>已写入 %1 个文件</translation>
    </message>
    <message>
        <source>%1 files written</source>
        <translation>已写入 %1 个文件</translation>
    </message>
    <message>
        <source>%1 damaged sector</source>
        <translation>%1 个损坏扇区</translation>
    </message>
    <message>
        <source>%1 damaged sectors</source>
        <translation>%1 个损坏扇区</translation>
    </message>
    <message>
        <source>Cancelled, no file replaced: %1</source>
        <translation>已取消，未替换任何文件：%1</translation>
    </message>
    <message>
        <source>%p% (%1 bad sector)</source>
        <translation>%p%（%1 个坏扇区）</translation>
    </message>
    <message>
        <source>%p% (%1 bad sectors)</source>
        <translation>%p%（%1 个坏扇区）</translation>
    </message>
    <message>
        <source>&amp;Continue</source>
        <translation>继续(&amp;C)</translation>
    </message>
    <message>
        <source>%1 MB/s, %2 left</source>
        <translation>%1 MB/秒，剩余 %2</translation>
    </message>
    <message>
        <source>Split c&amp;hapters</source>
        <translation>按章节拆分(&amp;H)</translation>
    </message>
    <message>
        <source>A track whose entry points mark songs or scenes is written as one file per chapter</source>
        <translation>入口点标记歌曲或场景的轨道，按章节各写成一个文件</translation>
    </message>
    <message>
        <source>%1 file on the disc: the ticked ones are written at Start</source>
        <translation>光盘上有 %1 个文件：勾选的文件在开始时写入</translation>
    </message>
    <message>
        <source>%1 files on the disc: the ticked ones are written at Start</source>
        <translation>光盘上有 %1 个文件：勾选的文件在开始时写入</translation>
    </message>
</context>
</TS>
