#!/usr/bin/perl
# Mends the context map of a help file compiled by chmcmd 3.2: it names each mapped topic by the
# absolute path of the project folder on the build machine ("/home/.../help/settings.html"),
# while the help control looks the name up inside the file, where the topic is
# "settings.html". The names are cut back to the topic's own, and since the string file lies in
# the compressed section, the mended copy is appended to the uncompressed section and the
# directory entry pointed at it: offsets into the string file stay as they were.
#   perl chm-context-map.pl FILE.chm PROJECT_FOLDER STRINGS_FILE
# STRINGS_FILE is the file's /#STRINGS as `chmls extract` gives it.
use strict;
use warnings;

my ($chm_path, $folder, $strings_path) = @ARGV;
die "usage: $0 FILE.chm PROJECT_FOLDER STRINGS_FILE\n" unless defined $strings_path;
$folder =~ s{/*$}{/};

sub slurp {
    my ($path) = @_;
    open(my $in, '<:raw', $path) or die "$path: $!\n";
    local $/;
    my $data = <$in>;
    close $in;
    return $data;
}

my $chm = slurp($chm_path);
my $strings = slurp($strings_path);

# Topic names that begin with the project folder lose it, and keep their length: the rest of
# the file reaches its strings by offset.
my $mended = 0;
my $fixed = $strings;
my $at = 0;
while ($at < length $fixed) {
    my $end = index($fixed, "\0", $at);
    $end = length $fixed if $end < 0;
    my $text = substr($fixed, $at, $end - $at);
    if (index($text, $folder) == 0) {
        my $topic = substr($text, length $folder);
        substr($fixed, $at, length $text) = $topic . ("\0" x (length($text) - length($topic)));
        ++$mended;
    }
    $at = $end + 1;
}
if ($mended == 0) {
    print "chm-context-map: no topic named by the project folder; $chm_path left as it is\n";
    exit 0;
}

die "$chm_path: not a help file of version 3\n"
    unless substr($chm, 0, 4) eq 'ITSF' && unpack('V', substr($chm, 4, 4)) == 3;
my ($header0) = unpack('Q<', substr($chm, 0x38, 8));
my ($directory) = unpack('Q<', substr($chm, 0x48, 8));
my ($content) = unpack('Q<', substr($chm, 0x58, 8));
die "$chm_path: no directory\n" unless substr($chm, $directory, 4) eq 'ITSP';
my ($chunk_size) = unpack('V', substr($chm, $directory + 0x10, 4));
my ($chunks) = unpack('V', substr($chm, $directory + 0x2C, 4));
my $first_chunk = $directory + unpack('V', substr($chm, $directory + 0x08, 4));

# A number of the directory: seven bits a byte, high bits first, the top bit set on all but
# the last byte.
sub read_encint {
    my ($pos) = @_;
    my $value = 0;
    while (1) {
        my $byte = ord(substr($chm, $pos++, 1));
        $value = ($value << 7) | ($byte & 0x7F);
        return ($value, $pos) unless $byte & 0x80;
    }
}

# `value` in exactly `bytes` bytes; leading bytes of 0x80 carry no value.
sub encint_of_size {
    my ($value, $bytes) = @_;
    my @out;
    for (1 .. $bytes) {
        unshift @out, ($value & 0x7F) | (@out ? 0x80 : 0);
        $value >>= 7;
    }
    die "a number does not fit its field\n" if $value;
    return pack('C*', @out);
}

my ($entry_section, $entry_offset, $offset_bytes, $entry_length);
for my $chunk (0 .. $chunks - 1) {
    my $base = $first_chunk + $chunk * $chunk_size;
    next unless substr($chm, $base, 4) eq 'PMGL';
    my ($free) = unpack('V', substr($chm, $base + 4, 4));
    my $pos = $base + 0x14;
    my $end = $base + $chunk_size - $free;
    while ($pos < $end) {
        my ($name_length, $name_at) = read_encint($pos);
        my $name = substr($chm, $name_at, $name_length);
        my $section_at = $name_at + $name_length;
        my ($section, $offset_at) = read_encint($section_at);
        my ($offset, $length_at) = read_encint($offset_at);
        my ($length, $next) = read_encint($length_at);
        if ($name eq '/#STRINGS') {
            die "$chm_path: /#STRINGS is not as long as its extracted copy\n" if $length != length $fixed;
            die "$chm_path: /#STRINGS has a section number of more than one byte\n" if $offset_at - $section_at != 1;
            ($entry_section, $entry_offset, $offset_bytes) = ($section_at, $offset_at, $length_at - $offset_at);
        }
        $pos = $next;
    }
}
die "$chm_path: no /#STRINGS in the directory\n" unless defined $entry_section;

my $new_offset = length($chm) - $content;
substr($chm, $entry_section, 1) = "\0";
substr($chm, $entry_offset, $offset_bytes) = encint_of_size($new_offset, $offset_bytes);
$chm .= $fixed;
substr($chm, $header0 + 8, 8) = pack('Q<', length $chm);

open(my $out, '>:raw', $chm_path) or die "$chm_path: $!\n";
print $out $chm;
close $out;
print "chm-context-map: $mended topic name(s) of the context map mended in $chm_path\n";
