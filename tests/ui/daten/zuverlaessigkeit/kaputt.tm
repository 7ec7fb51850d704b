5
9
0
ab
x

3
0
1
 
1
R
0
1x
0
a
b
L
0
