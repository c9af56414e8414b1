#!/usr/bin/perl
# Writes the licence texts that ship with the static Qt for Windows into one
# folder: Qt's own (LGPL 3, with the GPL 3 it builds on) and, in one file, every
# third-party part Qt lists (its qt_attribution.json files) in the modules the
# window links: Core, Gui and Widgets with the windows plugin.
#   qt-windows-licences.pl QT_SOURCE_FOLDER OUTPUT_FOLDER
use strict;
use warnings;
use File::Copy qw(copy);
use File::Find qw(find);
use File::Basename qw(dirname);
use JSON::PP;

my ($source, $output) = @ARGV;
die "usage: $0 QT_SOURCE_FOLDER OUTPUT_FOLDER\n" unless defined $output;
mkdir $output unless -d $output;

for my $name ('LGPL-3.0-only.txt', 'GPL-3.0-only.txt') {
    copy("$source/LICENSES/$name", "$output/Qt-$name") or die "$source/LICENSES/$name: $!\n";
}

# Parts that are not built here: other platforms, the modules left out
# (network, D-Bus, OpenGL, Vulkan), JPEG, and Qt Test, which only our tests link.
my @not_built = qw(
    src/3rdparty/VulkanMemoryAllocator src/3rdparty/android src/3rdparty/forkfd
    src/3rdparty/gradle src/3rdparty/libjpeg src/3rdparty/libpsl src/3rdparty/md4
    src/3rdparty/pixman src/3rdparty/wasm src/3rdparty/xcb src/dbus src/gui/opengl
    src/gui/vulkan src/network src/plugins/platforms/cocoa src/testlib);

my @files;
find(sub { push @files, $File::Find::name if $_ eq 'qt_attribution.json' }, "$source/src");
my $text = "Third-party parts of Qt in this program, as Qt lists them\n";
for my $file (sort @files) {
    (my $relative = $file) =~ s{^\Q$source\E/}{};
    next if grep { $relative =~ m{^\Q$_\E/} } @not_built;
    open my $in, '<:raw', $file or die "$file: $!\n";
    my $json = do { local $/; <$in> };
    close $in;
    my $parsed = JSON::PP->new->relaxed->loose->decode($json);
    for my $part (ref $parsed eq 'ARRAY' ? @$parsed : ($parsed)) {
        $text .= "\n" . ('=' x 78) . "\n";
        $text .= "$part->{Name}" . ($part->{Version} ? " $part->{Version}" : '') . "\n";
        $text .= "Licence: $part->{License}\n" if $part->{License};
        if ($part->{Copyright}) {
            my $copyright = $part->{Copyright};
            $copyright = join("\n", @$copyright) if ref $copyright eq 'ARRAY';
            $text .= "$copyright\n";
        }
        next unless $part->{LicenseFile};
        my @licence_files = ref $part->{LicenseFile} eq 'ARRAY' ? @{$part->{LicenseFile}} : ($part->{LicenseFile});
        for my $licence (@licence_files) {
            my $path = dirname($file) . "/$licence";
            open my $l, '<:raw', $path or die "$path: $!\n";
            $text .= "\n" . do { local $/; <$l> };
            close $l;
        }
    }
}
open my $out, '>:raw', "$output/Qt-third-party.txt" or die "$output: $!\n";
print $out $text;
close $out;
