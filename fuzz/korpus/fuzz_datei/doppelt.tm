
  1 Kommentar
$A
ab
a
cd
-1
1
2
a
b
l
1
1
3
a
c
R
x
2
1
b
b
S
0
