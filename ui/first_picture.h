// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// What a written .mpg file shows: its first I-picture, its picture size and its play time, as
// Debian's libavformat and libavcodec read it. Slow: call it off the window's thread.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

struct FirstPicture {
    QImage thumbnail;        // the first I-picture, scaled to fit the bound; null when none decodes
    QSize size;              // the coded picture size; empty for a file without video
    double seconds = -1;     // the video's play time as the demuxer estimates it; below 0 unknown
    bool onePicture = false; // a still: the stream holds no picture but the first
};

// Reads path until its first I-picture and the picture after it (or a few megabytes of
// packets without one).
FirstPicture readFirstPicture(const QString& path, QSize bound);
// The same from a stream's first bytes held in memory, as read from a disc image: no file is
// written for them.
FirstPicture readFirstPicture(const QByteArray& stream, QSize bound);
