# The resident size of the long run, every 1,000 ticks; gnuplot -e "data='...'; out='...'".
# Above on a scale from zero, below as the growth since the first point, in KiB.
set terminal pngcairo size 800,600 font "sans,10"
set output out
stats data every ::0::0 using 2 nooutput
first = STATS_min
stats data using 1:2 nooutput
set multiplot layout 2,1 title "apology-generator form: resident memory over the long run"
set grid
set key off
set xrange [0:*]
set format x "%.0s%c"
set ylabel "RSS (MiB)"
set yrange [0:STATS_max_y / 1024 * 1.25]
plot data using 1:($2 / 1024) with linespoints pointtype 7 pointsize 0.4 linewidth 1.5
set xlabel "ticks"
set ylabel "growth since 1,000 ticks (KiB)"
set yrange [*:*]
set offsets 0, 0, 16, 16
plot data using 1:($2 - first) with steps linewidth 1.5
unset multiplot
