// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The MPEG program stream demuxed by libavformat, the first I-picture decoded by libavcodec and
// scaled by libswscale; every libav object is owned by a smart pointer.
#include "first_picture.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace {

// A file whose video never shows an I-picture is given up after this many packets.
constexpr int kMaxPacketsRead = 4096;

struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScalerFreer {
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};
using Format = std::unique_ptr<AVFormatContext, FormatCloser>;
using Codec = std::unique_ptr<AVCodecContext, CodecFreer>;
using Frame = std::unique_ptr<AVFrame, FrameFreer>;
using Packet = std::unique_ptr<AVPacket, PacketFreer>;
using Scaler = std::unique_ptr<SwsContext, ScalerFreer>;

// Bytes in memory, read by the demuxer from the start to the end, never sought.
struct MemoryStream {
    const QByteArray& bytes;
    qsizetype at = 0;
};
int readMemory(void* opaque, std::uint8_t* buffer, int size) {
    auto& stream = *static_cast<MemoryStream*>(opaque);
    const qsizetype left = stream.bytes.size() - stream.at;
    if (left <= 0)
        return AVERROR_EOF;
    const int count = static_cast<int>(std::min<qsizetype>(left, size));
    std::memcpy(buffer, stream.bytes.constData() + stream.at, static_cast<std::size_t>(count));
    stream.at += count;
    return count;
}
struct IoFreer {
    void operator()(AVIOContext* io) const {
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
};
using Io = std::unique_ptr<AVIOContext, IoFreer>;
constexpr int kIoBufferSize = 32768;

Io memoryIo(MemoryStream& stream) {
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    if (!buffer)
        return nullptr;
    AVIOContext* io =
        avio_alloc_context(buffer, kIoBufferSize, 0, &stream, readMemory, nullptr, nullptr);
    if (!io)
        av_free(buffer);
    return Io(io);
}

// A damaged disc's stream would fill the terminal with the decoder's complaints.
void quietLibav() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

// A file by its path, or the stream io reads when there is one.
Format openFile(const QString& path, AVIOContext* io = nullptr) {
    AVFormatContext* context = nullptr;
    if (io) {
        context = avformat_alloc_context();
        if (!context)
            return nullptr;
        context->pb = io;
    }
    if (avformat_open_input(&context, io ? nullptr : QFile::encodeName(path).constData(), nullptr,
                            nullptr) < 0)
        return nullptr;
    Format format(context);
    if (avformat_find_stream_info(format.get(), nullptr) < 0)
        return nullptr;
    return format;
}

Codec openDecoder(const AVStream& stream) {
    const AVCodec* decoder = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!decoder)
        return nullptr;
    Codec codec(avcodec_alloc_context3(decoder));
    if (!codec || avcodec_parameters_to_context(codec.get(), stream.codecpar) < 0 ||
        avcodec_open2(codec.get(), decoder, nullptr) < 0)
        return nullptr;
    return codec;
}

double playTimeOf(const AVFormatContext& format, const AVStream& stream) {
    if (stream.duration != AV_NOPTS_VALUE && stream.duration > 0)
        return static_cast<double>(stream.duration) * av_q2d(stream.time_base);
    if (format.duration != AV_NOPTS_VALUE && format.duration > 0)
        return static_cast<double>(format.duration) / AV_TIME_BASE;
    return -1;
}

// The size the picture is shown at: its sample aspect ratio applied, then fitted into bound.
QSize shownSize(const AVFrame& frame, QSize bound) {
    double width = frame.width;
    if (frame.sample_aspect_ratio.num > 0 && frame.sample_aspect_ratio.den > 0)
        width *= av_q2d(frame.sample_aspect_ratio);
    QSize shown(static_cast<int>(width + 0.5), frame.height);
    shown.scale(bound, Qt::KeepAspectRatio);
    return shown.expandedTo(QSize(1, 1));
}

QImage scaled(const AVFrame& frame, QSize bound) {
    const QSize size = shownSize(frame, bound);
    Scaler scaler(sws_getContext(
        frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), size.width(),
        size.height(), AV_PIX_FMT_RGB32, SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!scaler)
        return {};
    QImage image(size, QImage::Format_RGB32);
    std::uint8_t* planes[4] = {image.bits(), nullptr, nullptr, nullptr};
    const int strides[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
    sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
    return image;
}

// The video stream's pictures in the order the decoder hands them out.
class VideoPictures {
  public:
    VideoPictures(AVFormatContext& format, int streamIndex, AVCodecContext& codec)
        : format_(format), codec_(codec), streamIndex_(streamIndex), packet_(av_packet_alloc()),
          frame_(av_frame_alloc()) {}

    // The next picture, valid until the next call; null at the end of the stream (or after a
    // few megabytes of packets).
    AVFrame* next() {
        if (!packet_ || !frame_)
            return nullptr;
        for (;;) {
            av_frame_unref(frame_.get());
            if (avcodec_receive_frame(&codec_, frame_.get()) >= 0)
                return frame_.get();
            if (draining_)
                return nullptr;
            if (packetsRead_++ >= kMaxPacketsRead || av_read_frame(&format_, packet_.get()) < 0) {
                // A stream of one picture (a still) hands it out only when drained.
                draining_ = true;
                avcodec_send_packet(&codec_, nullptr);
                continue;
            }
            if (packet_->stream_index == streamIndex_)
                avcodec_send_packet(&codec_, packet_.get()); // a damaged packet is skipped
            av_packet_unref(packet_.get());
        }
    }

  private:
    AVFormatContext& format_;
    AVCodecContext& codec_;
    int streamIndex_;
    Packet packet_;
    Frame frame_;
    int packetsRead_ = 0;
    bool draining_ = false;
};

// The first I-picture of an open stream, its size and play time.
FirstPicture firstPictureIn(AVFormatContext& format, QSize bound) {
    FirstPicture found;
    const int index = av_find_best_stream(&format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0)
        return found;
    const AVStream& stream = *format.streams[index];
    found.size = QSize(stream.codecpar->width, stream.codecpar->height);
    found.seconds = playTimeOf(format, stream);
    const Codec codec = openDecoder(stream);
    if (!codec)
        return found;
    VideoPictures pictures(format, index, *codec);
    int before = 0; // pictures decoded ahead of the first I-picture
    for (const AVFrame* picture = pictures.next(); picture; picture = pictures.next(), ++before) {
        if (picture->pict_type != AV_PICTURE_TYPE_I)
            continue;
        found.thumbnail = scaled(*picture, bound);
        found.onePicture = before == 0 && !pictures.next();
        break;
    }
    return found;
}

} // namespace

FirstPicture readFirstPicture(const QString& path, QSize bound) {
    quietLibav();
    const Format format = openFile(path);
    return format ? firstPictureIn(*format, bound) : FirstPicture{};
}

FirstPicture readFirstPicture(const QByteArray& stream, QSize bound) {
    quietLibav();
    MemoryStream memory{stream};
    const Io io = memoryIo(memory);
    if (!io)
        return {};
    const Format format = openFile({}, io.get()); // closed before io is freed
    return format ? firstPictureIn(*format, bound) : FirstPicture{};
}
